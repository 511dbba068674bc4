/*
 * Builds the advert tests' world: it registers the scenes, opens the menu and runs one frame, then
 * lets tests finish the SDK's start-up and read the pacing time.
 */
#include "Tests/Support/AdvertWorld.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/Ads/InterstitialsManager.h"

REGISTER_COMPONENT(TestLevelManager) {}

AdvertWorld::AdvertWorld() {
    const std::string dir = std::string(UNIPEDE_TEST_FIXTURES) + "/ads/";
    // Listed in the order of SceneIndex, which Load passes on as the index.
    h.world().SetSceneList(
        {{"menu", dir + "menu.json"}, {"level", dir + "level.json"}, {"copies", dir + "copies.json"}});
    Load(MENU);
    Step();
}

float AdvertWorld::CountedSeconds() const {
    InterstitialsManager& pacing = *InterstitialsManager::Instance();
    // Reads the counter through its registered field name, so this spelling must match the
    // registration.
    const FieldInfo* field = ComponentRegistry::Find(pacing)->FindField("seconds_since_last_itnerstitial");
    return *static_cast<const float*>(field->address(pacing));
}

void AdvertWorld::ReadyAdvert() {
    InitializeSdk();
    Advert().CompleteLoad();
}
