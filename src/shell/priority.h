#pragma once

#include <functional>
#include <string>

#include "platform/process_priority.h"

// The process priority the game keeps: high when the player asked for it (`AltaPrioridad`, the setting
// Prioridad), else normal; normal while an online game is being created or joined, and back once that
// is over. The system may refuse to raise it: the first refusal is logged, and the game goes on.
namespace vantrix::shell {

class Priority {
 public:
  using Setter = std::function<bool(platform::PriorityLevel, std::string& error)>;

  explicit Priority(bool altaPrioridad, Setter setter = platform::setProcessPriority);

  // At start-up, and when the setting changes.
  void Fijar(bool altaPrioridad);
  // Creating or joining an online game, and after it.
  void Conectando();
  void Conectado();

 private:
  void Aplicar(platform::PriorityLevel nivel);

  bool alta_;
  Setter setter_;
  bool rechazoAnotado_ = false;
};

}  // namespace vantrix::shell
