/*
 * Writes a stage plan to disk in the game's stage layout, and zips such a folder when asked.
 * writeStageFolder clears the folder, makes the subfolders and copies the music. It then writes
 * the pictures with their ini settings, Config.ini, the map and event text and the preview, and
 * last Info.ini, whose digest covers the rest. Every file then gets one fixed date.
 * writeStageArchive packs the folder with sorted entries and fixed dates, so repeated runs give
 * the same bytes.
 */
#include <SDL_image.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/ini_file.h"
#include "stage/stage_digest.h"
#include "stage_plan.h"

namespace vantrix::content {
namespace {

namespace fs = std::filesystem;

// Every file gets one fixed date: the archive stores dates and must come out the same on every run.
constexpr std::time_t kFixedDate = 946684800;  // 2000-01-01
constexpr int kFixedDayNumber = 36526;         // the same day, in days since 1899-12-30
constexpr int kEditorVersion = 17;

void save(const platform::IniFile& ini, const fs::path& file) {
  // A failed save throws instead of returning, so the build stops at the first file it cannot
  // write.
  if (!ini.save(file, false)) throw std::runtime_error("cannot write " + file.string());
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // The stream is checked after writing, so both a failed open and a failed write throw.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writePng(const GeneratedPicture& picture, const fs::path& file) {
  if (IMG_SavePNG(picture.pixels.get(), file.c_str()) != 0) {
    throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
  }
}

std::string fileName(const StagePicture& picture) { return picture.picture.name + ".png"; }

// Pictures with their frame settings: Graficos.ini, Fondos.ini.
void writePictures(const std::vector<StagePicture>& pictures, const fs::path& folder, const fs::path& ini) {
  fs::create_directories(folder);
  platform::IniFile settings;
  for (const auto& item : pictures) {
    const std::string name = fileName(item);
    writePng(item.picture, folder / name);
    const GeneratedPicture& p = item.picture;
    // Frame counts are the picture size over the pattern size: a 512-wide picture with 256-wide
    // frames gives FramesH 2. No pattern size means one frame.
    settings.writeInteger(name, "FramesH", p.patternWidth > 0 ? p.pixels->w / p.patternWidth : 1);
    settings.writeInteger(name, "FramesV", p.patternHeight > 0 ? p.pixels->h / p.patternHeight : 1);
    settings.writeInteger(name, "SeparadorSprite", 0);
    settings.writeBool(name, "Transparent", item.transparent);
    if (item.transparent) settings.writeInteger(name, "TransColor", 0);
  }
  if (!ini.empty()) save(settings, ini);
}

void writeConfig(const StagePlan& plan, const fs::path& file) {
  platform::IniFile config;
  config.writeString("Datos", "Juego", "Vantrix");
  config.writeInteger("Datos", "Version", 1);
  config.writeInteger("Datos", "Nivel", plan.level);
  config.writeInteger("Datos", "PrecisionDisparo", 64);
  config.writeInteger("Datos", "VelocidadDisparo", 8);
  config.writeInteger("Datos", "Tiempo", plan.timeLimit);
  config.writeInteger("Datos", "LargoMapa", plan.length);
  config.writeInteger("Datos", "NumFondos", static_cast<int>(plan.layers.size()));
  config.writeInteger("Datos", "NumMusicas", static_cast<int>(plan.musics.size()));
  config.writeBool("Datos", "Estrellas", plan.stars);
  config.writeBool("Datos", "Nuves", plan.clouds);
  config.writeInteger("Datos", "XOrigen", 0);
  config.writeInteger("Datos", "YOrigen", 0);
  config.writeInteger("Configuracion", "VersionEditor", kEditorVersion);
  // Layer and music sections are numbered from 1, matching the counts written as NumFondos and
  // NumMusicas.
  for (std::size_t i = 0; i < plan.layers.size(); ++i) {
    const BackgroundLayer& layer = plan.layers[i];
    const std::string section = "Fondo" + std::to_string(i + 1);
    config.writeString(section, "Grafico", layer.picture);
    config.writeInteger(section, "SpeedH", layer.speedH);
    config.writeInteger(section, "SpeedV", layer.speedV);
    config.writeInteger(section, "Alpha", layer.alpha);
    config.writeInteger(section, "TipoDraw", layer.drawMode);
    config.writeInteger(section, "Z", layer.z);
    config.writeBool(section, "Trasparente", layer.transparent);
  }
  for (std::size_t i = 0; i < plan.musics.size(); ++i) {
    const std::string section = "Musica" + std::to_string(i + 1);
    config.writeString(section, "Nombre", plan.musics[i].file);
    config.writeInteger(section, "Volumen", plan.musics[i].volume);
    config.writeInteger(section, "Loop", -1);
  }
  // Plane p lags behind the camera by p/4 of the scroll; plane 4 stays on screen.
  for (int plane = 0; plane <= 5; ++plane) {
    const std::string n = std::to_string(plane);
    // Plane 2, for example, gets MultX 0.50 and MultZ -2.
    config.writeReal("Planos", "MultX" + n, plane / 4.0, ',', 2);
    config.writeReal("Planos", "MultY" + n, 0.0, ',', 2);
    config.writeInteger("Planos", "MultZ" + n, -plane);
  }
  save(config, file);
}

std::string mapText(const StagePlan& plan) {
  std::string text = "17\r\nVantrix\r\n";
  for (const MapObject& o : plan.objects) {
    // One line per map object: every value is followed by a comma, the last value is always 0, and
    // each line ends with CRLF.
    for (int value : {o.x, o.y, o.columns, o.rows, o.z}) text += std::to_string(value) + ",";
    text += o.picture + ",";
    for (int value : {o.tipo, o.animSpeed, o.plane, o.alpha, o.drawMode, 0})
      text += std::to_string(value) + ",";
    text += "\r\n";
  }
  return text;
}

std::string eventText(std::vector<StageEvent> events) {
  // Events are ordered by start and then by parametro0. The stable sort keeps plan order for ties,
  // so the output does not depend on sort internals.
  std::stable_sort(events.begin(), events.end(), [](const StageEvent& a, const StageEvent& b) {
    return a.from != b.from ? a.from < b.from : a.parametro0 < b.parametro0;
  });
  std::string text;
  for (const StageEvent& e : events) {
    // A char field, such as the enemy class letter, is written as the character itself. Every
    // other field is written as a number. Each is followed by a comma.
    const auto field = [&text](auto value) {
      if constexpr (std::is_same_v<decltype(value), char>) {
        text += value;
      } else {
        text += std::to_string(value);
      }
      text += ",";
    };
    field(e.from), field(e.kind), field(e.x), field(e.y), field(e.type), field(e.speed), field(e.firing);
    field(e.capsule), field(e.endsStage ? 1 : 0), field(e.parameter), field(e.group),
        field(std::max(e.to, e.from));
    field(e.delay), field(e.spreadX), field(e.spreadY), field(e.subtype), field(e.enemyClass), field(e.z);
    field(e.parametro0), field(e.parametro1), field(e.parametro2), field(0), field(480), field(e.count);
    text += "\r\n";
  }
  return text;
}

}  // namespace

GeneratedPicture stagePreview(const StagePlan& plan) {
  // Shrink 5 turns the 640 by 480 screen into 128 by 96; the copy below drops 4 columns on each
  // side to leave 120 by 96.
  const GeneratedPicture view = renderStageViews(plan, {plan.previewAt}, 5, "preview");  // 128 x 96
  GeneratedPicture preview{"preview", makeSurface(120, 96), 120, 96, false};
  Canvas from(*view.pixels);
  Canvas to(*preview.pixels);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 120; ++x) to.set(x, y, from.at(x + 4, y));
  }
  // Two outlines frame the picture, the outer in kVoid and the inner in kTeal.
  to.outlineRect({0, 0, 120, 96}, palette::kVoid);
  to.outlineRect({1, 1, 118, 94}, palette::kTeal);
  return preview;
}

namespace {

void writeInfo(const StagePlan& plan, const fs::path& folder) {
  platform::IniFile info;
  info.writeString("Datos", "Nombre", plan.name);
  info.writeInteger("Datos", "FechaCreacion", kFixedDayNumber);
  info.writeInteger("Datos", "FechaActualizacion", kFixedDayNumber);
  info.writeString("Datos", "Preview", "preview.png");
  info.writeString("Autor", "Nombre", "Vantrix team");
  info.writeString("Autor", "email", "");
  info.writeString("Info", "URL", "");
  info.writeString("Info", "Observaciones", plan.description);
  // The digest covers every other file, so it is computed once they are all written.
  info.writeString("Configuracion", "CRC", stage::CRCMapa(folder));
  for (const char* key : {"XGrid", "YGrid"}) info.writeInteger("Configuracion", key, 16);
  for (const char* key : {"XGridDesp", "YGridDesp"}) info.writeInteger("Configuracion", key, 0);
  save(info, folder / "Info.ini");
}

void fixDates(const fs::path& folder) {
  const auto fixed = fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(kFixedDate));
  // The walk is recursive, so files in every subfolder share the date, and so does Info.ini, which
  // is written before this runs.
  for (const auto& item : fs::recursive_directory_iterator(folder)) fs::last_write_time(item.path(), fixed);
}

struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

std::vector<fs::path> sortedEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  for (const auto& item : fs::recursive_directory_iterator(folder)) entries.push_back(item.path());
  // Sorting the paths fixes the archive's entry order, which plain directory iteration does not
  // guarantee.
  std::sort(entries.begin(), entries.end());
  return entries;
}

void addEntry(zip_t* archive, const fs::path& path, const std::string& name) {
  zip_int64_t index = -1;
  if (fs::is_directory(path)) {
    index = zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
  } else {
    zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
    if (source == nullptr) throw std::runtime_error(name + ": " + zip_strerror(archive));
    index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // The archive takes over the source only when adding succeeds, so on failure it has to be
    // freed here.
    if (index < 0) zip_source_free(source);
  }
  if (index < 0 || zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kFixedDate, 0) < 0) {
    throw std::runtime_error(name + ": " + zip_strerror(archive));
  }
}

}  // namespace

void writeStageFolder(const StagePlan& plan, const fs::path& folder, const fs::path& music) {
  // Clearing first keeps files from an earlier run out of the folder and out of its digest.
  fs::remove_all(folder);
  for (const char* sub : {"Enemigos", "Explosiones", "Fondos", "Graficos", "Lasers", "Musicas", "Sonidos"}) {
    fs::create_directories(folder / sub);
  }
  // Every music entry names a track the sound generator wrote; a missing one fails the build.
  for (const StageMusic& track : plan.musics)
    fs::copy_file(music / track.file, folder / "Musicas" / track.file);
  writePictures(plan.tiles, folder / "Graficos", folder / "Graficos.ini");
  writePictures(plan.backgrounds, folder / "Fondos", folder / "Fondos.ini");
  // Enemy pictures get no ini of their own; their settings, if any, go to Enemigos.ini as
  // ready-made text.
  writePictures(plan.enemies, folder / "Enemigos", {});
  if (!plan.enemySettings.empty()) writeText(folder / "Enemigos.ini", plan.enemySettings);
  writeConfig(plan, folder / "Config.ini");
  writeText(folder / "mapa.pmg", mapText(plan));
  writeText(folder / "eventos.pme", eventText(plan.events));
  writePng(stagePreview(plan), folder / "preview.png");
  writeInfo(plan, folder);
  // This comes last, because every write above sets a new modification time.
  fixDates(folder);
}

void writeStageArchive(const fs::path& folder, const fs::path& archive) {
  fs::create_directories(archive.parent_path());
  // Any old archive is removed, so nothing from it survives into the new one.
  fs::remove(archive);
  int code = 0;
  // The deleter discards the archive if anything throws, so a failed build leaves no partly
  // written zip.
  std::unique_ptr<zip_t, ZipDiscard> zip(zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!zip) throw std::runtime_error("cannot create " + archive.string());
  const std::string top = folder.filename().string();
  zip_dir_add(zip.get(), top.c_str(), ZIP_FL_ENC_UTF_8);
  // The top folder is the first entry of a freshly truncated archive, so its index is 0.
  zip_file_set_mtime(zip.get(), 0, kFixedDate, 0);
  for (const fs::path& path : sortedEntries(folder)) {
    // Entry names start with the folder name and use the forward slashes that generic_string
    // gives.
    addEntry(zip.get(), path, top + "/" + fs::relative(path, folder).generic_string());
  }
  if (zip_close(zip.get()) != 0) throw std::runtime_error("cannot write " + archive.string());
  // A successful zip_close frees the handle, so the pointer is released to keep the deleter from
  // discarding it a second time.
  zip.release();
}

}  // namespace vantrix::content
