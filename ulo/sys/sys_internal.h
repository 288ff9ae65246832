// Shared state between the platform layer's own sources (not for the rest of the engine).
#ifndef ULO_SYS_SYS_INTERNAL_H
#define ULO_SYS_SYS_INTERNAL_H

#include <cstdint>

namespace ulo_sys {
namespace detail {
// The key state gathered from the key messages peek_message took out (0x80 per virtual-key code).
const uint8_t* message_key_state();
// How often the key snapshot has asked the X server for its keymap (the held state of the lock keys).
long keymap_query_count();
}  // namespace detail
}  // namespace ulo_sys

#endif
