#pragma once

// A game host with seven clients in a busy stage: the built game's main window hosts a stage headless,
// its ship flown by a replay, and seven online engines on 127.0.0.1 play with it through the game
// messages, each tick sending their ships' positions, now and then their weapons, a chat line and hits
// on the enemies the host told them of. The host's online work of a tick is timed from outside its tick:
//   receive: its receive step, called just before its tick (reading the sockets, parsing, applying to
//            its ships and enemies, relaying);
//   build:   building again the messages the host sent in that tick (its own and the relayed ones), as
//            the clients parse them out of the host's frames;
//   parse:   parsing the clients' messages of that tick, as the host parses their batches;
//   tick:    the host's whole tick, for scale.
// Its send step runs inside its tick, after the tick's messages are attached, and cannot be called
// apart without changing which peers get which batch: the engine benchmarks time it with heavier
// traffic. Each figure is wall time and the host thread's CPU time.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/game_messages.h"
#include "online/online_engine.h"
#include "online/online_handler.h"
#include "online/peer.h"
#include "platform/clock.h"
#include "program/main_window.h"
#include "program/online_game.h"
#include "program/ship_players.h"
#include "shell/command_line.h"
#include "shell/replay.h"
#include "ship/player_ship.h"

namespace vantrix::bench {

// Wall and thread CPU time of a stretch of code.
struct Medida {
  double wallUs = 0;
  double cpuUs = 0;
};

inline double CpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

template <class F>
Medida Cronometrar(F&& f) {
  const auto inicio = std::chrono::steady_clock::now();
  const double cpu = CpuUs();
  f();
  return {std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicio).count(), CpuUs() - cpu};
}

// A client machine: it keeps the enemies the host reports and, for client 0, the host's frames.
class Cliente final : public online::OnlineHandler {
 public:
  void OnMensaje(online::TBRMEquipo&, std::string_view texto, int) override {
    if (guardarTramas) tramas.emplace_back(texto);
    for (const online::GameMessage& m : online::ReadMessages(texto)) {
      if (guardarTramas) ++porTipo[static_cast<int>(online::MessageKindOf(m))];
      if (const auto* c = std::get_if<online::EnemyCreation>(&m)) {
        online::EnemyState conocido;
        conocido.X = c->XEnemigo;
        conocido.Y = c->YEnemigo;
        conocido.IDEnemigo = c->IDEnemigo;
        enemigos[c->IDEnemigo] = {conocido, tick};
      }
      if (const auto* e = std::get_if<online::EnemyState>(&m)) {
        if ((e->frameByte & 32) != 0) {
          enemigos.erase(e->IDEnemigo);
        } else {
          enemigos[e->IDEnemigo] = {*e, tick};
        }
      }
    }
  }
  // Enemies not heard of for a second have left the screen.
  void Olvidar() {
    std::erase_if(enemigos, [this](const auto& e) { return tick - e.second.visto > 66; });
  }
  void OnEquipoEntra(online::TBRMEquipo&) override {}
  void OnEquipoSale(online::TBRMEquipo&) override {}
  void OnEquipoCae(online::TBRMEquipo&) override {}
  void OnNuevoServidor(online::TBRMEquipo&) override {}
  void OnCierreManual() override {}
  void OnDesconexion() override {}
  void OnError(int, std::string_view) override {}

  struct Conocido {
    online::EnemyState estado;
    int visto = 0;  // the tick it was last heard of
  };
  bool guardarTramas = false;
  std::map<int, int> porTipo;  // messages of each kind received while the frames are kept
  int tick = 0;
  std::vector<std::string> tramas;
  std::map<int, Conocido> enemigos;
};

// Averages, medians and 95th percentiles of a series of measures.
class Serie {
 public:
  void Anotar(const Medida& m) {
    wall_.push_back(m.wallUs);
    cpu_.push_back(m.cpuUs);
  }
  void Imprimir(const char* nombre) const {
    std::printf("  %-8s wall mean %7.1f  median %7.1f  p95 %7.1f us | cpu mean %7.1f  median %7.1f  p95 %7.1f us\n",
                nombre, Media(wall_), Percentil(wall_, 0.5), Percentil(wall_, 0.95), Media(cpu_),
                Percentil(cpu_, 0.5), Percentil(cpu_, 0.95));
  }
  double MediaWall() const { return Media(wall_); }
  double MediaCpu() const { return Media(cpu_); }

 private:
  static double Media(const std::vector<double>& v) {
    double suma = 0;
    for (double x : v) suma += x;
    return v.empty() ? 0 : suma / static_cast<double>(v.size());
  }
  static double Percentil(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
  }
  std::vector<double> wall_;
  std::vector<double> cpu_;
};

class PartidaDeOcho {
 public:
  static constexpr int kClientes = 7;
  static constexpr int kPasoMs = 15;  // real time between the measured ticks, as at 60 frames a second

  // The host plays `replay` (its stage, seed and fixed step come from it).
  PartidaDeOcho(const std::filesystem::path& programa, const std::filesystem::path& datos, shell::Replay replay)
      : replay_(std::move(replay)) {
    shell::OpcionesPrograma opciones;
    opciones.headless = true;
    opciones.dataDir = datos;
    opciones.create = true;
    opciones.createPort = 0;  // any free port
    opciones.name = "anfitrion";
    error_ = shell::SeguirReplay(opciones, replay_);
    fase_ = opciones.stage.value_or("");
    host_ = std::make_unique<program::TF_Principal>(opciones, programa);
  }
  ~PartidaDeOcho() {
    for (auto& c : motores_) c->SalirDePartida();
    if (host_) host_->FormClose();
  }

  // The host in play in its stage with seven announced clients; an error text otherwise.
  std::string Preparar() {
    if (!error_.empty()) return error_;
    if (host_->FormCreate() != program::TF_Principal::Arranque::Listo) return "the host did not start";
    if (!host_->EmpezarEnFase(fase_)) return fase_ + " is not installed";
    host_->Reproducir(replay_);
    for (int i = 0; i < 3000 && host_->Estado().EstadoJuego != shell::EstadoJuego::ejFase; ++i) Pasar();
    if (host_->Estado().EstadoJuego != shell::EstadoJuego::ejFase) return "the host never played the stage";
    const int puerto = host_->Online().Motor().MiPuerto();
    online::OnlineSettings ajustes;
    ajustes.bindIp = "127.0.0.1";
    for (int i = 0; i < kClientes; ++i) {
      clientes_.push_back(std::make_unique<Cliente>());
      motores_.push_back(std::make_unique<online::TBRMOnlineEngine>(reloj_, *clientes_.back(), ajustes));
      online::TBRMOnlineEngine& motor = *motores_.back();
      if (!motor.UnirseAPartida("127.0.0.1", puerto, 0, "piloto" + std::to_string(i), false)) return "a join failed";
      for (int r = 0; r < 400 && IdDe(i) == 0; ++r) Pasar();
      if (IdDe(i) == 0) return "a client was never taken in";
      online::Announcement anuncio{IdDe(i), {"piloto" + std::to_string(i), "es", true, "Default"}};
      motor.EnviarTrama(0, online::BuildMessage(anuncio), false);
    }
    for (int r = 0; r < 200 && host_->Naves().World().players.Size() < kClientes + 1; ++r) Pasar();
    if (host_->Naves().World().players.Size() < kClientes + 1) return "the host did not make the clients' ships";
    return {};
  }

  // The stage goes on for `ticks` ticks with the clients playing, unmeasured, until its enemies come.
  void Avanzar(int ticks) {
    for (int t = 0; t < ticks; ++t) {
      for (auto& c : clientes_) c->tick = -ticks + t;
      Trafico(t);
      Pasar();
    }
  }

  // `ticks` measured ticks, then the figures.
  void Medir(int ticks) {
    std::printf("  host at the start: %s\n", host_->InformeEjecucion().c_str());
    clientes_[0]->guardarTramas = true;
    Serie recibir, construir, leer, tick;
    double mensajesRecibidos = 0, mensajesConstruidos = 0, enemigos = 0;
    for (int t = 0; t < ticks; ++t) {
      for (auto& c : clientes_) {
        c->tick = t;
        c->Olvidar();
      }
      const std::vector<std::string> lotes = Trafico(t);
      for (auto& m : motores_) m->EnviarTramasPendientes(kPasoMs);
      std::this_thread::sleep_for(std::chrono::microseconds(300));  // the clients' frames reach the host
      recibir.Anotar(Cronometrar([&] { host_->Online().RecibirTramasPendientes(); }));
      tick.Anotar(Cronometrar([&] { host_->Paso(); }));
      // What the clients parse as the host: each client's messages of the tick as one batch.
      std::size_t leidos = 0;
      leer.Anotar(Cronometrar([&] {
        for (const std::string& lote : lotes) leidos += online::ReadMessages(lote).size();
      }));
      mensajesRecibidos += static_cast<double>(leidos);
      for (auto& m : motores_) m->RecibirTramasPendientes();
      // What the host sent, built again.
      std::vector<online::GameMessage> delHost;
      for (const std::string& trama : clientes_[0]->tramas) {
        for (online::GameMessage& m : online::ReadMessages(trama)) delHost.push_back(std::move(m));
      }
      clientes_[0]->tramas.clear();
      std::size_t bytes = 0;
      construir.Anotar(Cronometrar([&] {
        for (const online::GameMessage& m : delHost) bytes += online::BuildMessage(m).size();
      }));
      mensajesConstruidos += static_cast<double>(delHost.size());
      enemigos += static_cast<double>(clientes_[0]->enemigos.size());
      Esperar(reloj_.monotonicMs() + kPasoMs);
    }
    const double n = ticks;
    std::printf("host of %s with %d clients, %d ticks %d ms apart: per tick %.1f messages parsed from the clients, "
                "%.1f messages the host sent (client 0's view), %.1f live enemies known online; ships %zu\n",
                fase_.c_str(), kClientes, ticks, kPasoMs, mensajesRecibidos / n, mensajesConstruidos / n,
                enemigos / n, host_->Naves().World().players.Size());
    auto porTick = [&](online::MessageKind k) { return clientes_[0]->porTipo[static_cast<int>(k)] / n; };
    std::printf("  the host's messages per tick (client 0's view): positions %.1f, enemy states %.2f, enemy creations "
                "%.2f, weapons %.2f, chat lines %.2f\n",
                porTick(online::MessageKind::Position), porTick(online::MessageKind::EnemyState),
                porTick(online::MessageKind::EnemyCreation), porTick(online::MessageKind::Weapons),
                porTick(online::MessageKind::Chat));
    recibir.Imprimir("receive");
    construir.Imprimir("build");
    leer.Imprimir("parse");
    std::printf("  receive + build: wall %.1f us, cpu %.1f us per tick; the send step is the engine's, timed above\n",
                recibir.MediaWall() + construir.MediaWall(), recibir.MediaCpu() + construir.MediaCpu());
    tick.Imprimir("tick");
    std::printf("  host at the end: %s\n", host_->InformeEjecucion().c_str());
  }

 private:
  int IdDe(int i) const {
    const online::TBRMEquipo* local = motores_[i]->EquipoLocal();
    return local != nullptr && local->ConexionActiva() ? local->ID : 0;
  }

  // One pass of the host and of every client, in real time.
  void Pasar() {
    host_->Paso();
    for (auto& m : motores_) {
      m->RecibirTramasPendientes();
      m->EnviarTramasPendientes(kPasoMs);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void Esperar(std::uint64_t hasta) {
    while (reloj_.monotonicMs() < hasta) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }

  // Tick t's messages of each client, attached to its engine; each client's messages as one batch.
  std::vector<std::string> Trafico(int t) {
    const ship::TJugador& local = host_->Naves().Local();
    std::vector<std::string> lotes;
    for (int i = 0; i < kClientes; ++i) {
      online::TBRMOnlineEngine& motor = *motores_[i];
      const int id = IdDe(i);
      std::string lote;
      auto adjuntar = [&](bool aTodos, const online::GameMessage& m, bool desechable) {
        const std::string bytes = online::BuildMessage(m);
        motor.AdjuntarTrama(aTodos, bytes, desechable);
        lote += bytes;
      };
      online::Position p;
      p.slot = id;
      p.X = local.x + 60 + 40 * i + 20 * std::sin(0.05 * (t + 10 * i));
      p.Y = 40 + 55 * i + 15 * std::cos(0.04 * (t + 7 * i));
      p.frameByte = 4 + (t % 6 == i % 6 ? 64 : 0);  // they fire now and then
      p.screenXByte = static_cast<int>((100 + 40 * i) / 2.65);
      p.screenYByte = static_cast<int>((40 + 55 * i) / 1.73);
      p.flameWidth = 12;
      adjuntar(false, p, true);
      if ((t + i) % 20 == 0) {
        online::Weapons w;
        w.slot = id;
        w.NumMissile = 2;
        w.NumNormal = 3;
        w.NumOption = 2;
        w.shieldByte = 5;
        w.PuntosFase = 100 * t;
        adjuntar(true, w, (t + i) % 40 != 0);
      }
      if ((t + 9 * i) % 66 == 0) adjuntar(true, online::Chat{id, "vamos a por el jefe " + std::to_string(t)}, false);
      // A hit on an enemy the host told of, every few ticks.
      const auto& conocidos = clientes_[i]->enemigos;
      if (!conocidos.empty() && (t + i) % 4 == 0) {
        auto it = conocidos.begin();
        std::advance(it, static_cast<long>((t * 7 + i) % conocidos.size()));
        online::EnemyState golpe = it->second.estado;
        golpe.slot = id;
        golpe.Toques += 1;
        golpe.frameByte &= 31;
        adjuntar(true, golpe, false);
      }
      lotes.push_back(std::move(lote));
    }
    return lotes;
  }

  platform::SystemClock reloj_;
  shell::Replay replay_;
  std::string error_;
  std::string fase_;
  std::unique_ptr<program::TF_Principal> host_;
  std::vector<std::unique_ptr<Cliente>> clientes_;
  std::vector<std::unique_ptr<online::TBRMOnlineEngine>> motores_;
};

}  // namespace vantrix::bench
