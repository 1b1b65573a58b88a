/*
 * Defines the single record that all users of the header share.
 */
#include "panel_state.h"

PanelState panelState;
