/*
 * Builds the list of seven platform modules anew at each call; its order is the start order, so
 * entries cannot be shuffled freely.
 */
#include "Apps/Tools/GameModules.h"

#include "Platform/Animation/AnimationModule.h"
#include "Platform/Audio/AudioModule.h"
#include "Platform/Data/DataModule.h"
#include "Platform/Physics/PhysicsModule.h"
#include "Platform/Render/RenderModule.h"
#include "Platform/Services/ServicesModule.h"

ModuleList GameModules() {
    return {ServicesModule(), DataModule(),      AudioModule(),    RenderModule(),
            PhysicsModule(),  AnimationModule(), ParticlesModule()};
}
