/*
 * Builds the module that runs animation in a world. Its first function points the controller
 * library at the content's animations folder, then attaches the late-update systems of three
 * component types, each at the priority its type declares. The second detaches those systems in
 * reverse order and leaves the library's directory as it is.
 */
#include "Platform/Animation/AnimationModule.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorControllerLibrary.h"
#include "Platform/Animation/RotationConstraint.h"
#include "Platform/Animation/TwoBoneIK.h"
#include "Platform/Core/LateUpdateSystem.h"
#include "Platform/Core/Module.h"

Module AnimationModule() {
    return {
        "animation",
        [](World& world, const ModuleSettings& settings) {
            AnimatorControllerLibrary::ServeDirectory(settings.content_dir + "/animations");
            LateUpdateSystem<Animator>::Attach(world, Animator::SYSTEM_PRIORITY);
            LateUpdateSystem<RotationConstraint>::Attach(world, RotationConstraint::SYSTEM_PRIORITY);
            LateUpdateSystem<TwoBoneIK>::Attach(world, TwoBoneIK::SYSTEM_PRIORITY);
        },
        [](World& world) {
            LateUpdateSystem<TwoBoneIK>::Detach(world);
            LateUpdateSystem<RotationConstraint>::Detach(world);
            LateUpdateSystem<Animator>::Detach(world);
        },
    };
}
