// A plain library of the user's own, planted under the names of the system's libraries and
// drivers (swrast_dri.so, libGL.so.1, a GIO module...).
#include "PlantedMarker.h"
