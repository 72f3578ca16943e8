/*
 * Gives the control ids for working with layers, where an id that takes a layer number is computed
 * from it: layer 3 has IDC_LAYER_NAME at 401 and IDC_LAYER_EDIT at 404.
 */
#pragma once

// The Layer Manager has these for each layer from 1 to 8.
#define IDC_LAYER_ACTIVE(layer) (1000 + (layer))
// Holds up to layer 8; for 9 this would give 1001, the id of IDC_LAYER_ACTIVE(1).
#define IDC_LAYER_NAME(layer) (100 * (layer) + 101)
#define IDC_LAYER_SHOW(layer) (100 * (layer) + 103)
#define IDC_LAYER_EDIT(layer) (100 * (layer) + 104)
#define IDC_LAYER_COUNT(layer) (100 * (layer) + 105)

#define IDC_MOVE_LAYER_ALL 2002
#define IDC_MOVE_LAYER_SELECTED 2003
#define IDC_MOVE_LAYER_LIST 2004
#define IDC_MOVE_LAYER_TO 2005

#define IDC_DELETE_LAYER_ALL 3002
#define IDC_DELETE_LAYER_SELECTED 3003
#define IDC_DELETE_LAYER_LIST 3004
#define IDC_DELETE_LAYER_FROM 3005

#define IDC_SELECT_LAYER_LIST 4002
#define IDC_SELECT_LAYER_ALL 4003
#define IDC_SELECT_LAYER_OBJECTS 4004
