#include "shell/priority.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_capture.h"
#include "platform/process_priority.h"

namespace vantrix::shell {
namespace {

using platform::PriorityLevel;
constexpr PriorityLevel N = PriorityLevel::Normal;
constexpr PriorityLevel H = PriorityLevel::High;

// The levels asked of the system; raising is refused while `negarAlta`.
struct SistemaFalso {
  Priority::Setter Setter() {
    return [this](PriorityLevel nivel, std::string& error) {
      pedidos.push_back(nivel);
      if (nivel == H && negarAlta) {
        error = "Permission denied";
        return false;
      }
      return true;
    };
  }
  std::vector<PriorityLevel> pedidos;
  bool negarAlta = false;
};

TEST(Priority, StartUpAndConnectingFollowTheSetting) {
  const struct {
    bool alta;
    std::vector<PriorityLevel> esperados;  // start-up, connecting, connected
  } casos[] = {
      {true, {H, N, H}},
      {false, {N, N, N}},
  };
  for (const auto& c : casos) {
    SistemaFalso sistema;
    Priority prioridad(c.alta, sistema.Setter());
    prioridad.Fijar(c.alta);
    prioridad.Conectando();
    prioridad.Conectado();
    EXPECT_EQ(sistema.pedidos, c.esperados) << "alta " << c.alta;
  }
}

TEST(Priority, AChangedSettingHoldsForTheNextConnection) {
  SistemaFalso sistema;
  Priority prioridad(false, sistema.Setter());
  prioridad.Fijar(true);
  prioridad.Conectando();
  prioridad.Conectado();
  EXPECT_EQ(sistema.pedidos, (std::vector<PriorityLevel>{H, N, H}));
}

TEST(Priority, ARefusalIsLoggedOnceAndTheGameGoesOn) {
  testing::LogCapture log;
  SistemaFalso sistema;
  sistema.negarAlta = true;
  Priority prioridad(true, sistema.Setter());
  prioridad.Fijar(true);
  prioridad.Conectando();
  prioridad.Conectado();
  EXPECT_EQ(sistema.pedidos, (std::vector<PriorityLevel>{H, N, H}));  // each step still asks
  int rechazos = 0;
  for (const std::string& linea : log.lines()) {
    if (linea.find("ERROR al subir la prioridad : Permission denied") != std::string::npos) ++rechazos;
  }
  EXPECT_EQ(rechazos, 1);
}

// The real call: normal is always granted (it is where the process started), so the game can come
// back to it after being refused or after a raise.
TEST(Priority, TheSystemAlwaysGrantsNormal) {
  std::string error;
  platform::setProcessPriority(H, error);  // granted or refused, depending on privileges
  EXPECT_TRUE(platform::setProcessPriority(N, error)) << error;
}

}  // namespace
}  // namespace vantrix::shell
