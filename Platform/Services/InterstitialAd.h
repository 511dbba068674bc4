#pragma once
#include <string>

#include "Platform/Core/Event.h"
#include "Platform/Services/AdvertisingTypes.h"

// A full-screen advert of one ad unit. Its listeners are raised on the main thread, never inside
// the call that causes them. Main thread only.
class InterstitialAd {
public:
    explicit InterstitialAd(std::string ad_unit_id) : m_ad_unit_id(std::move(ad_unit_id)) {}
    virtual ~InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    // The ad unit this object serves.
    const std::string& AdUnitId() const { return m_ad_unit_id; }
    // Requests an advert: loaded or load failed follows. Ignored while one is loading, ready or shown.
    virtual void Load() = 0;
    // True while a loaded advert waits to be shown.
    virtual bool IsReady() const = 0;
    // Shows the loaded advert over the screen (no placement name): displayed, then closed when the
    // player closes it; or display failed. The advert is used up either way.
    virtual void Show() = 0;

    // The listeners of the seven reports; registration order is raising order.
    Event<const AdInfo&>& OnAdLoadedEvent() { return m_loaded; }
    Event<const AdError&>& OnAdLoadFailedEvent() { return m_load_failed; }
    Event<const AdInfo&>& OnAdDisplayedEvent() { return m_displayed; }
    Event<const AdInfo&, const AdError&>& OnAdDisplayFailedEvent() { return m_display_failed; }
    Event<const AdInfo&>& OnAdClickedEvent() { return m_clicked; }
    Event<const AdInfo&>& OnAdClosedEvent() { return m_closed; }
    Event<const AdInfo&>& OnAdInfoChangedEvent() { return m_info_changed; }

private:
    std::string m_ad_unit_id;
    Event<const AdInfo&> m_loaded;
    Event<const AdError&> m_load_failed;
    Event<const AdInfo&> m_displayed;
    Event<const AdInfo&, const AdError&> m_display_failed;
    Event<const AdInfo&> m_clicked;
    Event<const AdInfo&> m_closed;
    Event<const AdInfo&> m_info_changed;
};
