// Identifiers of the resources of design/ (used there and in its tests alone).
// resources/resource.h gathers every folder's header for the resource script.
#pragma once

// The reinforcement limits of the design
#define IDS_SLAB_WORKING_SHAPE_UNKNOWN 23190  // "%s-%s": the storey's and the slab's name
#define IDS_ANALYSIS_COLUMNS_OVERLAP 24190    // columns of two storeys overlap
#define IDS_ANALYSIS_PANELS_OVERLAP 24200     // panels of two storeys overlap
#define IDS_ANALYSIS_ONE_NODE_MEMBER 24360    // "%s-%s": the member's and the storey's name
#define IDS_ANALYSIS_NO_CLEAR_SPAN 24370      // "%s-%s": the member's and the storey's name

// The earthquake-code checks: the progress lines of their passes (title 24090 is IDS_QUAKE_ANALYSIS_TITLE)
#define IDS_WEAK_COLUMN_LINE 24100      // "%s ; %s": the member and the storey whose strong-column rule is checked
#define IDS_CAPACITY_SHEAR_TITLE 24110  // "Kolon kesme kuvvetleri hesabı"
#define IDS_CAPACITY_SHEAR_LINE 24120   // "%s ; %s": the member and the storey whose shear is computed
#define IDS_JOINT_SHEAR_LINE 24330      // "%s %s": the member and the storey whose joint is checked
#define IDS_PANEL_SHEAR_TITLE 24350     // "Panel kesme kuvvetleri hesaplanıyor."
