/*
 * Holds only the registration of UIDG, whose methods are inline in its header.
 */
#include "worlds/UIDG.h"

VH_COMPONENT(UIDG);
