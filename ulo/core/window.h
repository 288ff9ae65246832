// The engine's own window, message boxes (requesters) and multisampling.
#ifndef ULO_CORE_WINDOW_H
#define ULO_CORE_WINDOW_H

#endif
