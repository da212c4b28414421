#pragma once

#include <string>
#include <string_view>

namespace vantrix::content {

// The skin files: the title scene's choreography and the lobby's fonts and places, for the pictures
// drawn by title_art and lobby_art. `prefix` names the skin's own title pictures.
std::string vantrixSkin();
std::string crackSkin();

}  // namespace vantrix::content
