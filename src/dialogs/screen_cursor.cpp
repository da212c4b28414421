/*
 * Owns the arrow and wait system cursors, created once and freed with SDL_FreeCursor, and reads
 * and sets SDL's global cursor.
 */
#include "dialogs/screen_cursor.h"

namespace vantrix::dialogs {

CursorSdl::CursorSdl()
    : flecha_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      espera_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT)) {}

SDL_Cursor* CursorSdl::Actual() const { return SDL_GetCursor(); }

void CursorSdl::Poner(SDL_Cursor* cursor) {
  if (cursor != nullptr) SDL_SetCursor(cursor);
}

}  // namespace vantrix::dialogs
