/*
 * Registers the screen-space label with the shared fields and the check for a TextLabel.
 */
#include "Scripts/Localization/LocalizedTextMesh.h"

REGISTER_COMPONENT(LocalizedTextMesh) {
    DescribeLabel(r, "TextLabel");
}
