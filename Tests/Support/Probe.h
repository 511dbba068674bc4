#pragma once
#include <functional>
#include <string>

#include "Platform/Core/Component.h"

// Records its hooks as "<label>.<hook>@<frame>" and can run a scripted action in any of them.
class Probe : public Component {
    DECLARE_COMPONENT(Probe);

public:
    std::string m_label = "probe";
    bool m_record_ticks = false;
    // Called with the hook's name after it is recorded.
    std::function<void(Probe&, const std::string&)> action;

    void OnCreate() override { Hook("create"); }
    void OnEnable() override { Hook("enable"); }
    void Start() override { Hook("start"); }
    void Update() override {
        if (m_record_ticks)
            Hook("update");
    }
    void FixedUpdate() override {
        if (m_record_ticks)
            Hook("fixed");
    }
    void OnDisable() override { Hook("disable"); }
    void OnDestroy() override { Hook("destroy"); }
    void Ping() { Hook("ping"); }

private:
    void Hook(const std::string& name);
};
