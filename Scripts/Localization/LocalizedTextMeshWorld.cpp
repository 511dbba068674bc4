/*
 * Registers the world-space label with the shared fields and the check for a WorldTextLabel.
 */
#include "Scripts/Localization/LocalizedTextMeshWorld.h"

REGISTER_COMPONENT(LocalizedTextMeshWorld) {
    DescribeLabel(r, "WorldTextLabel");
}
