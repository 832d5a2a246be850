#include "shell/module.h"

#include <array>
#include <memory>
#include <string_view>

#include "base/log.h"
#include "onvif/soap_context.h"
#include "platform/ini_file.h"
#include "platform/module_entry.h"
#include "platform/module_path.h"
#include "platform/socket.h"
#include "shell/camera_object.h"

namespace quorix {
namespace {

// The file names the library is installed under, in the order they are looked for.
constexpr std::array<std::string_view, 3> kOwnNames = {"ONVIF.dll", "KV_ONVIF.dll", "ONVIFTEST.dll"};

constexpr const char* kRtspClientFile = "KesRTSP_Client";
// An installation keeps the library in .../Protocol/ and the RTSP client library in .../KesCodecLib/.
constexpr std::string_view kProtocolFolder = "Protocol";
constexpr std::string_view kCodecFolder = "KesCodecLib";

struct ModuleState {
  std::unique_ptr<CKes_ONVIF> module;
  std::atomic<CKes_ONVIF*> ready{nullptr};
};

ModuleState& State() {
  static ModuleState state;
  return state;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

std::string FindOwnFolder() {
  std::string path = platform::LoadedModulePath(kOwnNames);
  const auto cut = path.rfind(platform::PathSeparator());
  if (cut != std::string::npos) path.resize(cut);
  return path;
}

CKes_ONVIF::CKes_ONVIF()
    : m_ownFolder(FindOwnFolder()),
      m_languageFilePath(m_ownFolder + platform::PathSeparator() + "ONVIF.XML"),
      m_security([this] { return WSGetTime(); }, [this] { StopUsingCameraClock(); }),
      m_table(std::make_unique<CameraTable>([this] { return MakeCameraObject(); })),
      m_setInfoServices(MakeSetInfoServices()) {}

set_info::SetInfoServices CKes_ONVIF::MakeSetInfoServices() {
  return {.add_token =
              [this](soap* context, const set_info::QueryTarget& target) {
                m_security.wsse_security(context, ModuleTarget{.user = target.user,
                                                               .password = target.password,
                                                               .address = target.address,
                                                               .device_service = target.device_service});
              },
          .add_default_token =
              [this](soap* context, const std::string& device_service) {
                return m_security.wsse_security_default(context, device_service, m_defaultCredential);
              },
          .enable_lapi_streams =
              [this](const char* host, const char* user, const char* password, uint32_t value, int32_t port) {
                return m_univiewStreams.EnableStreamForUniview(host, user, password, value, port);
              },
          .system_folder = platform::SystemFolder(),
          .digest_test = {}};
}

int CKes_ONVIF::ONVIFSetInfo(int cmd, int value1, int value2, void* pData1, void* pData2) {
  set_info::SetInfoQueries queries(m_setInfoServices, m_queryCaches);
  return queries.ONVIFSetInfo(cmd, value1, value2, pData1, pData2);
}

CKes_ONVIF::~CKes_ONVIF() {
  m_table->DestroyAll();
  Log("[ONVIF] ~onvfi()\n");
}

std::unique_ptr<CQuorix_ONVIF> CKes_ONVIF::MakeCameraObject() {
  return std::make_unique<CQuorix_ONVIF>(
      CameraObjectServices{.own_folder = m_ownFolder,
                           .use_camera_clock = [this] { return WSGetTime(); },
                           .create_receiver = m_createKsr,
                           .release_receiver = m_releaseKsr});
}

bool CKes_ONVIF::InitInstance() {
  onvif::InitSoapRuntime();
  platform::StartSockets();
  if (!LoadRtspClientLibrary()) return false;
  const std::string ini = FindOwnFolder() + platform::PathSeparator() + "ONVIF.ini";
  m_wsGetTime = platform::IniReadInt(ini, "Debug", "WSGetTime", 1) != 0;
  m_defaultCredential = {.user = platform::IniReadString(ini, "DefaultCredential", "User", ""),
                         .password = platform::IniReadString(ini, "DefaultCredential", "Password", "")};
  m_setInfoServices.digest_test = {.address = platform::IniReadString(ini, "DigestTest", "Address", ""),
                                   .user = platform::IniReadString(ini, "DigestTest", "User", ""),
                                   .password = platform::IniReadString(ini, "DigestTest", "Password", "")};
  return true;
}

bool CKes_ONVIF::LoadRtspClientLibrary() {
  using Search = platform::DynamicLibrary::Search;
  const std::string path = ReplaceAll(
      FindOwnFolder() + platform::PathSeparator() + kRtspClientFile + std::string(platform::LibrarySuffix()),
      kProtocolFolder, kCodecFolder);
  m_rtspLibrary = platform::DynamicLibrary::Load(path, Search::kStandard);
  if (!m_rtspLibrary.IsLoaded()) {
    Log("[ONVIF] CKes_ONVIF loadlibrary failure1\n");
    m_rtspLibrary = platform::DynamicLibrary::Load(path, Search::kAlteredSearchPath);
  }
  if (!m_rtspLibrary.IsLoaded()) {
    Log("[ONVIF] CKes_ONVIF load rtsp dll LOAD_WITH_ALTERED_SEARCH_PATH failure2\n");
    m_rtspLibrary = platform::DynamicLibrary::Load(path, Search::kIgnoreCodeAuthzLevel);
  }
  if (!m_rtspLibrary.IsLoaded()) {
    const auto error = platform::DynamicLibrary::LastError();
    Log("[ONVIF] CKes_ONVIF load rtsp dll LOAD_IGNORE_CODE_AUTHZ_LEVEL failure3\n");
    Log("<ONVIF>  Can't Load  RTSP dll Path = %s , %d\r\n", path.c_str(), static_cast<int>(error));
    return false;
  }
  m_createKsr = reinterpret_cast<CreateKSRFunc>(m_rtspLibrary.Symbol(kCreateKSRName));
  if (m_createKsr == nullptr) {
    Log("[ONVIF] CKes_ONVIF load rtsp dll CreateProc Fail!!\n");
    return false;
  }
  m_releaseKsr = reinterpret_cast<ReleaseKSRFunc>(m_rtspLibrary.Symbol(kReleaseKSRName));
  if (m_releaseKsr == nullptr) {
    Log("[ONVIF] CKes_ONVIF load rtsp dll function ReleaseProc Fail!!\n");
    return false;
  }
  return true;
}

int CKes_ONVIF::ExitInstance() {
  // Camera objects release their stream receivers while they go, so the RTSP client library stays until then.
  m_table->DestroyAll();
  m_createKsr = nullptr;
  m_releaseKsr = nullptr;
  m_rtspLibrary.Free();
  m_webConfigLibrary.Free();
  return 0;
}

CKes_ONVIF* Module() { return State().ready.load(std::memory_order_acquire); }

}  // namespace quorix

namespace quorix::platform {

bool OnLibraryLoad() {
  try {
    auto& state = State();
    state.module = std::make_unique<CKes_ONVIF>();
    if (!state.module->InitInstance()) return false;
    state.ready.store(state.module.get(), std::memory_order_release);
    return true;
  } catch (...) {
    return false;
  }
}

void OnLibraryUnload() {
  try {
    auto& state = State();
    state.ready.store(nullptr, std::memory_order_release);
    if (state.module) {
      state.module->ExitInstance();
      state.module.reset();
    }
    onvif::ShutdownSoapRuntime();
  } catch (...) {
    // Nothing may leave the loader's call.
  }
}

}  // namespace quorix::platform
