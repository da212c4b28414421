// Creating, joining and leaving online games, removing players, and the engine's events.
#include <ctime>
#include <utility>

#include "online/peer.h"
#include "program/end_game.h"
#include "program/game.h"
#include "program/online_game.h"
#include "program/ship_players.h"
#include "shell/config.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"

namespace vantrix::program {

namespace {

// The text that ends "the player <name> ..." for each reason a player goes.
std::string_view ClaveMotivo(char motivo) {
  switch (motivo) {
    case '2':
      return "m42h";
    case '3':
      return "m42i";
    case '4':
      return "m42j";
    default:
      return "m42c";
  }
}

}  // namespace

bool OnlineGame::ConectarPartida(bool crear, std::function<void(bool)> alTerminar) {
  if (!partes_) return false;
  Game& j = partes_->juego;
  if (!crear && DireccionPartida_.empty()) {
    j.Aviso(j.Mensaje("m33"));
    return false;
  }
  j.preguntas.MostrarEspera(j.Mensaje(crear ? "m56" : "m57"));
  j.shell.IDMaster = 0;
  cierrePedido_ = false;
  if (!crear) {
    uniendose_ = true;
    alTerminarUnion_ = std::move(alTerminar);
    IntentarUnion();
    return true;
  }
  const shell::Config& c = j.config;
  const bool creada = motor_.CrearPartida(c.Puerto, c.NombreServidor);
  j.preguntas.QuitarEspera();
  if (!creada) {
    j.Aviso(j.Mensaje("m34"));
    AbandonarPartida();
  } else {
    PonerLocalEnSlot(IDEquipoPropio());
    PuertoPartida_ = motor_.MiPuerto();
  }
  if (alTerminar) alTerminar(creada);
  return true;
}

void OnlineGame::IntentarUnion() {
  const shell::Config& c = partes_->juego.config;
  // An attempt that cannot even start is a failed join: the same question follows.
  if (!motor_.UnirseAPartida(DireccionPartida_, PuertoPartida_, c.Puerto, c.NombreServidor, c.PuedoCrear)) {
    OnDesconexion();
  }
}

void OnlineGame::FinUnion(bool conectado) {
  Game& j = partes_->juego;
  uniendose_ = false;
  j.preguntas.QuitarEspera();
  if (!conectado) AbandonarPartida();
  if (conectado && j.pantalla.PantallaCompleta()) j.pantalla.OcultarCursor();
  if (auto alTerminar = std::exchange(alTerminarUnion_, {})) alTerminar(conectado);
}

// The engine tells of the close it was asked for (later, when asked inside a receive step): that
// word must not start leaving all over again.
void OnlineGame::AbandonarPartida() {
  cierrePedido_ = motor_.Conectado();
  motor_.CerrarPartida();
  PonerLocalEnSlot(0);
}

void OnlineGame::PonerLocalEnSlot(int slot) {
  ship::TJugador* local = NaveLocal();
  if (local == nullptr) return;
  local->IDEquipo = slot;
  partes_->naves.World().players.Reslot(*local, slot);
}

bool OnlineGame::QuitarJugador(int slot, char motivo, bool incluirLocal) {
  if (!partes_) return false;
  Game& j = partes_->juego;
  ship::PlayerList& lista = partes_->naves.World().players;
  ship::TJugador* nave = nullptr;
  for (ship::TJugador* candidata : lista.Ships()) {
    if ((incluirLocal || !candidata->Local) && (slot == 0 || candidata->Indice == slot)) {
      nave = candidata;
      break;
    }
  }
  if (nave == nullptr) return false;
  if (Soy_Servidor()) EnviarATodos(TramaSalida(nave->Indice, motivo));
  Chat("CPU", j.Mensaje("m42a") + " " + nave->Nombre + " " + j.Mensaje(ClaveMotivo(motivo)));
  lista.Remove(*nave);
  // Enemies that followed it find the nearest ship in play themselves once it is gone.
  if (!nave->Local) nave->kill();
  j.sonido.ReproducirSonido("JugadorSale");
  if (Soy_Servidor()) j.web.RefrescarPublicacion();
  j.jugadores.Ordenar(j.shell.PartidaIniciada);
  // The summary waited for every ship to leave the stage: this one will not.
  if (j.shell.EstadoJuego == shell::EstadoJuego::ejChat && j.shell.PartidaIniciada) j.resumen.ConstruirResumen();
  return true;
}

// Leaving the game removes every remote ship, so that none is left over for the next game.
void OnlineGame::QuitarJugadorRemoto() {
  while (QuitarJugador(0, '1', false)) {
  }
}

void OnlineGame::CerrarPartida() { AbandonarPartida(); }

void OnlineGame::OnNuevoServidor(online::TBRMEquipo& equipo) {
  FijarDireccion(equipo.FIP, equipo.FPuerto);
  if (!partes_) return;
  Game& j = partes_->juego;
  if (equipo.SoyLocal()) {
    j.web.RetirarPublicacion();
    j.web.RefrescarPublicacion();
    Chat("CPU", j.Mensaje("m47"));
  } else {
    Chat("CPU", j.Mensaje("m42l") + equipo.Nombre + " " + j.Mensaje("m42d"));
  }
}

void OnlineGame::OnEquipoEntra(online::TBRMEquipo& equipo) {
  if (!partes_) return;
  if (motor_.SoyServidor()) {
    if (!equipo.SoyLocal()) ServidorRecibe(equipo);
  } else if (equipo.SoyLocal()) {
    ClienteEntra(equipo);
  }
}

// A player arrives at this server: it hears the version, the stage and the players, and this machine
// notes that it can be reached (saved once the receive step is over).
void OnlineGame::ServidorRecibe(online::TBRMEquipo& equipo) {
  Game& j = partes_->juego;
  Enviar(equipo.ID, TramaVersion());
  Enviar(equipo.ID, TramaFaseActual());
  Enviar(equipo.ID, TramaLista());
  if (j.shell.Minimizado && j.config.Master && !j.config.MensajeServidor.empty()) {
    Enviar(equipo.ID, TramaChatServidor(j.config.MensajeServidor));
  }
  grabarConexion_ = true;
  j.web.RefrescarPublicacion();
  if (j.acciones.contarJugadores) j.acciones.contarJugadores(1);  // its ship is not in the list yet
}

void OnlineGame::ClienteEntra(online::TBRMEquipo& equipo) {
  if (uniendose_) FinUnion(true);
  ship::TJugador* local = NaveLocal();
  if (local == nullptr || equipo.ID < 1 || equipo.ID == local->IDEquipo) return;
  PonerLocalEnSlot(equipo.ID);
  Enviar(0, TramaAnuncio(*local));
  if (!local->TengoLaFase && ultimaSeleccion_) {
    partes_->juego.infoActual.Nombre.clear();
    AplicarSeleccion(*ultimaSeleccion_);
  }
}

void OnlineGame::OnEquipoSale(online::TBRMEquipo& equipo) { EquipoSeVa(equipo, '1'); }

void OnlineGame::OnEquipoCae(online::TBRMEquipo& equipo) {
  if (equipo.SoyLocal()) {
    AcabarTrasAviso(Texto("m44"));
    return;
  }
  EquipoSeVa(equipo, '2');
}

void OnlineGame::EquipoSeVa(online::TBRMEquipo& equipo, char motivo) {
  OlvidarRemitente(equipo.ID);
  if (!partes_) return;
  Game& j = partes_->juego;
  for (ship::TJugador* nave : partes_->naves.World().players.Ships()) {
    if (nave->Local || nave->IDEquipo != equipo.ID) continue;
    j.shell.TiempoPedirJugador = 0;
    // The server tells everyone as it removes the ship; a client tells the server, which relays it.
    if (!Soy_Servidor()) Enviar(0, TramaSalida(nave->Indice, motivo));
    QuitarJugador(nave->Indice, motivo, false);
  }
  if (!Soy_Servidor()) return;
  j.web.RefrescarPublicacion();
  if (j.acciones.contarJugadores) j.acciones.contarJugadores(0);
}

void OnlineGame::OnDesconexion() {
  if (!partes_) return;
  if (!uniendose_) {
    AcabarTrasAviso(Texto("m43"));
    return;
  }
  Game& j = partes_->juego;
  j.preguntas.QuitarEspera();
  j.preguntas.Preguntar(j.Mensaje("m35"), j.Boton(3), j.Boton(4), "", [this](int boton) {
    if (!partes_) return;
    if (boton != 1) return FinUnion(false);
    partes_->juego.preguntas.MostrarEspera(partes_->juego.Mensaje("m57"));
    IntentarUnion();
  });
}

void OnlineGame::OnCierreManual() {
  if (std::exchange(cierrePedido_, false) || !partes_) return;
  AcabarPartida(partes_->juego, false);
}

void OnlineGame::AcabarTrasAviso(const std::string& texto) {
  if (!partes_) return;
  Game& j = partes_->juego;
  j.Aviso(texto);
  PonerLocalEnSlot(0);
  AcabarPartida(j, false);
}

// Written on the main thread's send step, never inside the receive step that heard the arrival.
void OnlineGame::GrabarConexion() {
  if (!grabarConexion_ || !partes_) return;
  grabarConexion_ = false;
  shell::Config& c = partes_->configuracion.Valores();
  c.PuedoCrear = true;
  c.UltimoPuerto = c.Puerto;
  c.UltimaConexion = std::time(nullptr);
  partes_->juego.acciones.grabarConfiguracion();
}

}  // namespace vantrix::program
