#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorControllerLibrary.h"
#include "Platform/Animation/LateUpdateSystem.h"
#include "Platform/Animation/RotationConstraint.h"
#include "Platform/Animation/TwoBoneIK.h"
#include "Platform/App/CommandLine.h"
#include "Platform/App/Module.h"

namespace {
// After the audio module: animation events name its clips.
constexpr int MODULE_PRIORITY = 50;

[[maybe_unused]] const bool s_animation_module = Modules::Add({
    "animation",
    MODULE_PRIORITY,
    [](World& world, const RunOptions& options) {
        AnimatorControllerLibrary::ServeDirectory(options.content_dir + "/animations");
        LateUpdateSystem<Animator>::Attach(world, Animator::SYSTEM_PRIORITY);
        LateUpdateSystem<RotationConstraint>::Attach(world, RotationConstraint::SYSTEM_PRIORITY);
        LateUpdateSystem<TwoBoneIK>::Attach(world, TwoBoneIK::SYSTEM_PRIORITY);
    },
    [](World& world) {
        LateUpdateSystem<TwoBoneIK>::Detach(world);
        LateUpdateSystem<RotationConstraint>::Detach(world);
        LateUpdateSystem<Animator>::Detach(world);
    },
});
} // namespace
