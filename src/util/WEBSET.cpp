/*
 * Defines the single program-wide WEBSET that holds the Help menu's web addresses.
 */
#include "util/WEBSET.h"

WEBSET webset;
