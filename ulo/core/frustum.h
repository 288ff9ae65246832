// View-frustum planes and visibility tests.
#ifndef ULO_CORE_FRUSTUM_H
#define ULO_CORE_FRUSTUM_H

#endif
