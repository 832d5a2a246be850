#include "camera/brand_rules.h"

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <span>

#include "platform/ini_file.h"
#include "platform/module_path.h"

namespace quorix::camera {
namespace {

// The system's INI string reader fills a 64-byte buffer; the host's name fields hold 32 bytes.
constexpr std::size_t kIniTextLimit = 63;
constexpr std::size_t kNameFieldLimit = 31;
constexpr std::string_view kNoName = "NONE";

enum class Form { kAsSent, kCapitals };
enum class Match { kEquals, kContains };

struct TextTest {
  std::string_view text;  // empty: not tested
  Form form = Form::kAsSent;
  Match match = Match::kEquals;
};

constexpr TextTest Equals(std::string_view text, Form form = Form::kAsSent) {
  return {.text = text, .form = form, .match = Match::kEquals};
}
constexpr TextTest Contains(std::string_view text, Form form = Form::kAsSent) {
  return {.text = text, .form = form, .match = Match::kContains};
}

bool Passes(const TextTest& test, std::string_view as_sent, std::string_view in_capitals) {
  if (test.text.empty()) return true;
  const auto text = test.form == Form::kCapitals ? in_capitals : as_sent;
  return test.match == Match::kEquals ? text == test.text : text.find(test.text) != std::string_view::npos;
}

// ---- Brand id ----

// The brand id rides with every video frame so the host can tell the maker's own lines apart.
struct BrandRow {
  std::string_view manufacturer;  // in capitals, equal
  std::int32_t brand_id;
};

constexpr BrandRow kBrandIds[] = {
    {.manufacturer = "KESTRAVON_1", .brand_id = 201}, {.manufacturer = "KESTRAVON_2", .brand_id = 202},
    {.manufacturer = "KESTRAVON_4", .brand_id = 204}, {.manufacturer = "KESTRAVON_6", .brand_id = 206},
    {.manufacturer = "KESTRAVON_7", .brand_id = 207},
};

// The one dome of the line whose pan, tilt and zoom the combined PTZ move drives together.
constexpr TextTest kDomeMaker = Equals("KESTRAVON_2");
constexpr TextTest kDomeModel = Equals("KV-DM2410-IR");

// ---- Camera lines ----

enum class Line { kKestravon2, kKestravon6, kKestravon7, kKestravon8, kKestravon9, kUniview };

struct LineRow {
  Line line;
  TextTest manufacturer;  // in capitals
};

// Containment lets a longer manufacturer text name the line; KESTRAVON_9 alone must be the whole text.
constexpr LineRow kLines[] = {
    {.line = Line::kKestravon2, .manufacturer = Contains("KESTRAVON_2")},
    {.line = Line::kKestravon6, .manufacturer = Contains("KESTRAVON_6")},
    {.line = Line::kKestravon7, .manufacturer = Contains("KESTRAVON_7")},
    {.line = Line::kKestravon8, .manufacturer = Contains("KESTRAVON_8")},
    {.line = Line::kKestravon9, .manufacturer = Equals("KESTRAVON_9")},
    {.line = Line::kUniview, .manufacturer = Contains("UNIVIEW")},
};

// ---- Single models ----

struct ModelRuleRow {
  ModelRule rule;
  TextTest manufacturer = {};
  TextTest model = {};
};

constexpr ModelRuleRow kModelRules[] = {
    // Its IO details are answered empty, without asking the camera.
    {.rule = ModelRule::kGrandstream, .manufacturer = Equals("GRANDSTREAM", Form::kCapitals)},
    // Recorders report one video source without being asked for the count.
    {.rule = ModelRule::kNvr, .model = Contains("NVR")},
    // Recorders of the line and of Uniview name their cameras over LAPI, whatever the model's case.
    {.rule = ModelRule::kNvrInCapitals, .model = Contains("NVR", Form::kCapitals)},
    // This fish-eye fails the video source count query; it has one source, logged as its own case.
    {.rule = ModelRule::kFe8174, .model = Contains("FE8174")},
    // Its first profile can lack a metadata configuration; one is added to it at connection.
    {.rule = ModelRule::kDinion4000, .manufacturer = Equals("Bosch"), .model = Equals("DINION IP 4000i IR")},
    // Cameras that spell the line in this mixed case list their presets over LAPI; the capitals spelling
    // keeps ONVIF GetPresets.
    {.rule = ModelRule::kKestravon2AsSent, .manufacturer = Equals("Kestravon_2")},
    // Its iris moves in two steps, whatever range it reports.
    {.rule = ModelRule::kDs2df7286, .model = Equals("DS-2DF7286-AEL")},
    // The line's recorders: their own model identifiers and recorder flags for the host.
    {.rule = ModelRule::kQdvr, .model = Contains("KV-QDVR")},
    {.rule = ModelRule::kQxvr, .model = Contains("KV-QXVR")},
    {.rule = ModelRule::kSnvr, .model = Contains("SNVR")},
    // Fish-eye lenses: the host offers its fish-eye correction.
    {.rule = ModelRule::kFishEye, .model = Contains("FE")},
    // Fish-eye lenses of the line carry the maker's SEI data in their stream.
    {.rule = ModelRule::kFishEyeInCapitals, .model = Contains("FE", Form::kCapitals)},
};

// ---- ONVIF.ini settings ----

struct OnvifOptionRow {
  OnvifOption option;
  std::string_view section;
  std::string_view key;
  int fallback;
};

constexpr OnvifOptionRow kOnvifOptions[] = {
    {.option = OnvifOption::kWsGetTime, .section = "Debug", .key = "WSGetTime", .fallback = 1},
    {.option = OnvifOption::kSeiUniview, .section = "SEI", .key = "UNIVIEW", .fallback = 1},
    {.option = OnvifOption::kAutoAddPtzNode, .section = "PTZConfig", .key = "AutoAddPTZNode", .fallback = 0},
    {.option = OnvifOption::kStreamTransport, .section = "PROTOCAL", .key = "type", .fallback = -1},
};

// ---- KesQuorixList.ini model lists ----

enum class List { kTwoWayUdp, kThermal, kPreset1Base, kLapi };

// A list section holds "Num" and the keys <prefix><first> .. <prefix><first + Num - 1>.
struct ModelListRow {
  List list;
  std::string_view section;
  std::string_view key_prefix;
  int first_index;
  std::span<const std::string_view> built_in = {};  // model parts that are on the list without an entry
};

constexpr std::string_view kLapiRecorders[] = {"KV-QDVR", "KV-QXVR", "KV-QXVL"};

constexpr ModelListRow kModelLists[] = {
    // Two-way audio over UDP, for cameras that answer no audio decoder options.
    {.list = List::kTwoWayUdp, .section = "2WAY_UDP", .key_prefix = "PD", .first_index = 1},
    // Thermal cameras: the host's thermal capability bit.
    {.list = List::kThermal, .section = "THERMAL_CAM", .key_prefix = "PD", .first_index = 1},
    // Cameras that number their presets from 1.
    {.list = List::kPreset1Base, .section = "Prest1Base_MODEL", .key_prefix = "MD", .first_index = 0},
    // Devices whose cameras are counted and checked over LAPI.
    {.list = List::kLapi,
     .section = "LAPI_MODEL",
     .key_prefix = "MD",
     .first_index = 0,
     .built_in = kLapiRecorders},
};

// The tables that an enum indexes hold one row per value, in the enum's order.
template <typename Row, std::size_t N, typename Field>
constexpr bool InEnumOrder(const Row (&rows)[N], Field field) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(rows[i].*field) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(kLines, &LineRow::line) && std::size(kLines) == 6);
static_assert(InEnumOrder(kModelRules, &ModelRuleRow::rule) &&
              std::size(kModelRules) == static_cast<std::size_t>(ModelRule::kFishEyeInCapitals) + 1);
static_assert(InEnumOrder(kOnvifOptions, &OnvifOptionRow::option) &&
              std::size(kOnvifOptions) == static_cast<std::size_t>(OnvifOption::kStreamTransport) + 1);
static_assert(InEnumOrder(kModelLists, &ModelListRow::list) && std::size(kModelLists) == 4);

template <typename Row, std::size_t N, typename Key>
constexpr const Row& RowOf(const Row (&rows)[N], Key key) {
  return rows[static_cast<std::size_t>(key)];
}

std::string Join(std::string_view folder, std::initializer_list<std::string_view> names) {
  std::string path(folder);
  for (const auto name : names) {
    path += platform::PathSeparator();
    path += name;
  }
  return path;
}

std::string ReadText(const std::string& file, std::string_view section, std::string_view key,
                     std::string_view fallback) {
  auto text = platform::IniReadString(file, section, key, fallback);
  if (text.size() > kIniTextLimit) text.resize(kIniTextLimit);
  return text;
}

bool IsLine(Line line, std::string_view manufacturer_in_capitals) {
  return Passes(RowOf(kLines, line).manufacturer, manufacturer_in_capitals, manufacturer_in_capitals);
}

bool InList(std::string_view system_folder, List list, std::string_view model) {
  const auto& row = RowOf(kModelLists, list);
  const auto file = Join(system_folder, {"KesQuorixList.ini"});
  for (const auto part : row.built_in) {
    if (model.find(part) != std::string_view::npos) return true;
  }
  const int count = platform::IniReadInt(file, row.section, "Num", 0);
  for (std::int64_t i = 0; i < count; ++i) {
    const auto key = std::string(row.key_prefix) + std::to_string(row.first_index + i);
    // A missing key is a gap in the list and matches nothing, whatever the model is called.
    const auto entry = ReadText(file, row.section, key, "");
    if (!entry.empty() && entry == model) return true;
  }
  return false;
}

std::string FolderOf(const std::string& path) {
  const auto cut = path.find_last_of(std::string{platform::PathSeparator(), '/'});
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

std::string ToCapitals(std::string_view text) {
  std::string out(text);
  for (auto& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string GetOnvifIniPath(std::string_view folder) { return Join(folder, {"ONVIF.ini"}); }

bool FileExists(const std::string& path) { return std::ifstream(path, std::ios::binary).is_open(); }

BrandMark BrandMarkOf(std::string_view manufacturer_in_capitals, std::string_view model) {
  BrandMark mark;
  for (const auto& row : kBrandIds) {
    if (row.manufacturer == manufacturer_in_capitals) {
      mark.brand_id = row.brand_id;
      break;
    }
  }
  mark.dome = Passes(kDomeMaker, manufacturer_in_capitals, manufacturer_in_capitals) &&
              Passes(kDomeModel, model, model);
  return mark;
}

int ReadOnvifOption(std::string_view library_folder, OnvifOption option) {
  const auto& row = RowOf(kOnvifOptions, option);
  return platform::IniReadInt(GetOnvifIniPath(library_folder), row.section, row.key, row.fallback);
}

RuleFolders PlatformFolders(std::string library_folder) {
  return {.library = std::move(library_folder),
          .host = FolderOf(platform::HostProgramPath()),
          .system = platform::SystemFolder()};
}

BrandRules::BrandRules(std::string_view manufacturer, std::string_view model, RuleFolders folders)
    : m_manufacturer(manufacturer),
      m_manufacturer_caps(ToCapitals(manufacturer)),
      m_model(model),
      m_model_caps(ToCapitals(model)),
      m_folders(std::move(folders)) {}

bool IsKestravon4AsSent(std::string_view manufacturer) { return manufacturer == "Kestravon_4"; }

bool BrandRules::IsKestravon2() const { return IsLine(Line::kKestravon2, m_manufacturer_caps); }
bool BrandRules::IsKestravon6() const { return IsLine(Line::kKestravon6, m_manufacturer_caps); }
bool BrandRules::IsKestravon7() const { return IsLine(Line::kKestravon7, m_manufacturer_caps); }
bool BrandRules::IsKestravon8() const { return IsLine(Line::kKestravon8, m_manufacturer_caps); }
bool BrandRules::IsKestravon9() const { return IsLine(Line::kKestravon9, m_manufacturer_caps); }
bool BrandRules::IsUniview() const { return IsLine(Line::kUniview, m_manufacturer_caps); }

bool BrandRules::Is(ModelRule rule) const {
  const auto& row = RowOf(kModelRules, rule);
  return Passes(row.manufacturer, m_manufacturer, m_manufacturer_caps) &&
         Passes(row.model, m_model, m_model_caps);
}

bool BrandRules::GetSeiUniview() const {
  return ReadOnvifOption(m_folders.library, OnvifOption::kSeiUniview) != 0;
}

int BrandRules::GetMetadataDisable(std::string_view section) const {
  const auto file = Join(m_folders.host, {"ONVIF_METADATA.ini"});
  if (!FileExists(file)) return -1;
  const auto value = ReadText(file, section, "Disable", "0");
  if (value == "1") return 1;
  if (value == "0") return 0;
  return -1;
}

std::optional<std::string> BrandRules::GetExtraPtzName(std::string_view section) const {
  const auto file = Join(m_folders.host, {"PTZSetup_new", "ONVIF_Extra.ini"});
  if (!FileExists(file)) return std::nullopt;
  auto name = ReadText(file, section, "Name", kNoName);
  // An empty name is no dome profile either: the host would be handed a profile without a name.
  if (name.empty() || name == kNoName) return std::nullopt;
  if (name.size() > kNameFieldLimit) name.resize(kNameFieldLimit);
  return name;
}

bool BrandRules::AutoTrackingFileExists() const {
  return FileExists(Join(m_folders.host, {"PTZSetup_new", "ONVIF_ATRACKING.ini"}));
}

bool BrandRules::Is2WayUdpModel(std::string_view model) const {
  return InList(m_folders.system, List::kTwoWayUdp, model);
}
bool BrandRules::IsThermalModel(std::string_view model) const {
  return InList(m_folders.system, List::kThermal, model);
}
bool BrandRules::IsLapiModel(std::string_view model) const {
  return InList(m_folders.system, List::kLapi, model);
}

bool BrandRules::IsPreset1BaseModel(std::string_view text, std::string_view first_preset_token,
                                    std::size_t preset_count) const {
  if (InList(m_folders.system, List::kPreset1Base, text)) return true;
  // A camera whose stored presets start at token "1" numbers them from 1, listed or not.
  return preset_count >= 2 && first_preset_token == "1";
}

}  // namespace quorix::camera
