/*
 * Logs in to a camera over ONVIF, lists its media profiles for one or two streams with a summary
 * of each, and keeps the user's choice. OnInit runs the log-in in a fixed order, since later
 * questions need the addresses and the service found by earlier ones: device information,
 * services, profiles, video source configurations. A failure up to the profiles ends the dialog
 * with a message. The log-in also settles m_media2, which selects the profile list used from then
 * on. Summaries travel between members and controls through PutMembers and TakeMembers, and
 * m_window is set only while the dialog runs.
 */
#include "ui/dialogs/preview_dialog.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/log.h"
#include "base/url.h"
#include "camera/questions/device_questions.h"
#include "camera/questions/media_questions.h"
#include "platform/module_path.h"
#include "ui/dialogs/camera_clock_token.h"
#include "ui/dialogs/snapshot.h"

namespace quorix::ui::dialogs {
namespace {

constexpr int kOk = IDC_DIALOG_OK;
constexpr int kCancel = IDC_DIALOG_CANCEL;
constexpr int kStream1List = IDC_SELECT_STREAM1_LIST;
constexpr int kStream2List = IDC_SELECT_STREAM2_LIST;
constexpr int kAdvance = IDC_SELECT_ADVANCE;
constexpr int kStream1Encoder = IDC_SELECT_STREAM1_ENCODER;
constexpr int kStream2Encoder = IDC_SELECT_STREAM2_ENCODER;
constexpr int kSingleStream = IDC_SELECT_SINGLE_STREAM;
constexpr int kDualStream = IDC_SELECT_DUAL_STREAM;
constexpr int kPicture = IDC_SELECT_PICTURE;
constexpr int kKeyFrameBox = IDC_SELECT_KEY_FRAME_BOX;
// Codec, resolution, quality, frame rate and GOV of each stream.
constexpr int kSummaryFirst[2] = {IDC_SELECT_STREAM1_CODEC, IDC_SELECT_STREAM2_CODEC};
// The ids of a stream's five texts must be consecutive and in this order, because the code reaches
// them by adding 0 to 4 to the first id.
constexpr int kSummaryTexts = 5;
constexpr int kStream2Labels[] = {IDC_SELECT_STREAM2_TITLE,
                                  IDC_SELECT_STREAM2_CODEC_LABEL,
                                  IDC_SELECT_STREAM2_RESOLUTION_LABEL,
                                  IDC_SELECT_STREAM2_QUALITY_LABEL,
                                  IDC_SELECT_STREAM2_FRAME_RATE_LABEL,
                                  IDC_SELECT_STREAM2_GOV_LABEL};

constexpr int kSoapTimeoutSeconds = 15;
// Longer names are cut to this length, and the maker comparison in LogIn sees the cut text.
constexpr std::size_t kIdentityChars = 31;
// A longer fault is cut, and LoginResultOfFault searches the cut line, so words beyond it don't
// influence the result.
constexpr std::size_t kFaultLineBytes = 256;
constexpr const char* kMakerTag = "Kestravon_2";
// Part of the Media2 service's namespace; the older Media service's has ver10 in that place.
constexpr const char* kMedia2Marker = "ver20/media";
constexpr const char* kNoEncoderMessage = "This Profile does not contain video encoder configuration.";
// The stream mode requests of the record.
constexpr int kUserChooses = 0;
constexpr int kOneStreamFixed = 1;
constexpr int kTwoStreamsFixed = 2;

// One control's text. A key may appear in several entries, as "IDS_CODEC" does for both streams.
struct LocalisedText {
  const char* key;
  int id;  // 0: the caption
  // true: " :" is appended to the text
  bool label;
};

constexpr LocalisedText kTexts[] = {
    {"IDS_SELECT_PROFILE", 0, false},
    {"IDS_INFORMATION", IDC_SELECT_INFORMATION, false},
    {"IDS_SINGLE_STREAM", IDC_SELECT_SINGLE_STREAM, false},
    {"IDS_DUAL_STREAM", IDC_SELECT_DUAL_STREAM, false},
    {"IDS_STREAM1", IDC_SELECT_STREAM1_LABEL, true},
    {"IDS_STREAM2", IDC_SELECT_STREAM2_LABEL, true},
    {"IDS_STREAM1", IDC_SELECT_STREAM1_TITLE, false},
    {"IDS_STREAM2", IDC_SELECT_STREAM2_TITLE, false},
    {"IDS_CODEC", IDC_SELECT_STREAM1_CODEC_LABEL, true},
    {"IDS_CODEC", IDC_SELECT_STREAM2_CODEC_LABEL, true},
    {"IDS_RES", IDC_SELECT_STREAM1_RESOLUTION_LABEL, true},
    {"IDS_RES", IDC_SELECT_STREAM2_RESOLUTION_LABEL, true},
    {"IDS_QUALITY", IDC_SELECT_STREAM1_QUALITY_LABEL, true},
    {"IDS_QUALITY", IDC_SELECT_STREAM2_QUALITY_LABEL, true},
    {"IDS_FPS", IDC_SELECT_STREAM1_FRAME_RATE_LABEL, true},
    {"IDS_FPS", IDC_SELECT_STREAM2_FRAME_RATE_LABEL, true},
    {"IDS_ADVANCE", IDC_SELECT_ADVANCE, false},
    {"IDS_OK", IDC_DIALOG_OK, false},
    {"IDS_CANCEL", IDC_DIALOG_CANCEL, false},
    {"IDS_AUTO_GET_KEYFRAME", IDC_SELECT_KEY_FRAME_BOX, false},
};

// The record's texts are fixed character fields. One without a terminator is noticed here, within
// the field's bounds, and makes InitONVIF refuse the log-in.
template <std::size_t N>
bool Terminated(const char (&field)[N]) {
  return std::find(field, field + N, '\0') != field + N;
}

// Stops at the end of the field even without a terminator. This matters because the constructor
// builds the link's settings from the record before InitONVIF looks at m_recordReadable.
template <std::size_t N>
std::string TextOf(const char (&field)[N]) {
  return std::string(field, std::find(field, field + N, '\0'));
}

// An IPv6 address goes into addresses in brackets, as everywhere else in the library.
std::string BracketedHost(std::string host) {
  // Two colons mark an IPv6 address; a single one, as between host and port, does not. The count
  // is tested first, so front() isn't reached for an empty host.
  if (std::count(host.begin(), host.end(), ':') >= 2 && host.front() != '[') host = "[" + host + "]";
  return host;
}

camera::LinkSettings SettingsOf(const PreviewDlgParam& record) {
  return {.host = BracketedHost(TextOf(record.host)),
          .port = record.port,
          .user = TextOf(record.user_name),
          .password = TextOf(record.password),
          .soap_timeout_seconds = kSoapTimeoutSeconds};
}

// The options point into `created`, which must outlive the question. A CameraTime() written
// directly inside the call does, as the temporary lives to the end of the full expression. Without
// a time the pointer is null.
camera::AskOptions DatedBy(const std::optional<std::string>& created) {
  camera::AskOptions options;
  options.camera_time = created ? created->c_str() : nullptr;
  return options;
}

// The dialog's device proxy speaks SOAP 1.1 for the log-in's device requests.
camera::AskOptions OnDeviceProxy(const std::optional<std::string>& created) {
  camera::AskOptions options = DatedBy(created);
  options.soap11 = true;
  return options;
}

std::string Lower(std::string text) {
  // The detour over unsigned char is needed because tolower is undefined for negative values,
  // which a plain char beyond ASCII can have.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// What the camera's refusal of the first request says of the log-in.
int LoginResultOfFault(const std::string& fault) {
  char line[kFaultLineBytes];
  std::snprintf(line, sizeof line, "ONVIF GetDevice Info err = %s\n", fault.c_str());
  Log("%s", line);
  const std::string lower = Lower(line);
  // Tested before the more general words, since a fault could contain both and the request to
  // change the first password would then be lost.
  if (lower.find("firstlogin") != std::string::npos) return PreviewDLG::kFirstLogin;
  // The fragments cover several wordings: "NotAuthorized" contains the first, "authentication" the
  // second. A fault with none of the words, an empty one included, is reported as a failed
  // connection.
  if (lower.find("author") != std::string::npos || lower.find("authen") != std::string::npos)
    return PreviewDLG::kRefused;
  return PreviewDLG::kLoginFailed;
}

}  // namespace

PreviewDLG::PreviewDLG(const PreviewDlgParam& record, std::string language_file, platform::ModalRunner runner,
                       ChildDialogs children)
    : m_record(record),
      m_recordReadable(Terminated(record.host) && Terminated(record.user_name) &&
                       Terminated(record.password)),
      m_languageFile(std::move(language_file)),
      m_runner(std::move(runner)),
      m_children(std::move(children)),
      m_link(SettingsOf(m_record), [] { return false; }) {
  Log("[ONVIF] Preview Dlg init\n");
  m_language.Load(m_languageFile);
  Log("[ONVIF] Preview Dlg init end\n");
  // Placeholders for codec, resolution, quality, frame rate and GOV, shown while the log-in runs.
  // Those of the second stream remain if the first filling decides for one stream.
  m_summary[0] = {"null", "", "", "null", kNotAvailable};
  m_summary[1] = {"null", "null", "null", "null", kNotAvailable};
}

// FillStreamCombos looks for these names only if both are non-empty, so they have to be given
// together, and before DoModal to affect the first filling.
void PreviewDLG::SetStreamTexts(std::string stream1, std::string stream2) {
  m_stream1Text = std::move(stream1);
  m_stream2Text = std::move(stream2);
}

int PreviewDLG::DoModal() {
  int code = -1;
  try {
    code = m_runner ? m_runner(kTemplate, *this, nullptr) : -1;
  } catch (...) {
    code = -1;
  }
  // No runner, an exception and a negative code from the runner all end up here, so the caller
  // sees the single result kEndFailed.
  if (code < 0) {
    Log("[ONVIF] Preview Dlg shows no window\n");
    code = kEndFailed;
  }
  m_endCode = code;
  // The window is gone once the runner returns. FillStreamCombos tests this pointer and does
  // nothing without it.
  m_window = nullptr;
  return code;
}

std::optional<std::string> PreviewDLG::CameraTime() { return AskCameraCreated(m_link); }

std::string PreviewDLG::FixUriHost(const std::string& address) const {
  return FixServiceUrlHost(address, m_link.Settings().host, m_link.Settings().port);
}

bool PreviewDLG::OnInit(platform::DialogWindow& window) {
  try {
    // Comes first because PutMembers and the later steps reach the window through this member.
    m_window = &window;
    Log("[ONVIF] Preview Dlg init2\n");
    PutMembers();
    Log("[ONVIF] Preview Dlg init2.\n");
    SetLocalisedTexts(window);
    m_link.SetSoapTimeout(kSoapTimeoutSeconds);
    // Both are found out anew by the log-in, so they start from false; DiscoverServices only ever
    // sets m_media2 to true.
    m_media2 = false;
    m_makerLine = false;
    const int result = InitONVIF();
    if (result == kLoggedIn) {
      Log("[ONVIF] Preview Dlg initDlg \n");
      // The argument is the mode to use if the layout turns out to have two streams; whether it
      // does is decided from the record and the profiles in DecideLayout.
      FillStreamCombos(kTwoStreamsFixed);
      Log("[ONVIF] Preview Dlg initDlg end\n");
      return true;
    }
    const char* key = result == kRefused      ? "IDS_PASSWORD_ERROR"
                      : result == kFirstLogin ? "IDS_CHANGE_DEFAULT_PWD"
                                              : "IDS_CONNECT_FAIL";
    window.ShowMessage(m_language.GetString(key), m_language.GetString("IDS_ERROR"));
  } catch (...) {
    Log("[ONVIF] Preview Dlg init failed\n");
  }
  // Reached after a refused log-in as well as after an exception, so the window doesn't stay open
  // without a usable camera.
  window.End(kEndFailed);
  return false;
}

void PreviewDLG::SetLocalisedTexts(platform::DialogWindow& window) {
  for (const LocalisedText& entry : kTexts) {
    const std::string text = m_language.GetString(entry.key);
    // Without the file or the key the template's own text stays.
    if (text.empty()) continue;
    const std::string shown = entry.label ? text + " :" : text;
    if (entry.id == 0) {
      window.SetCaption(shown);
    } else {
      window.SetText(entry.id, shown);
    }
  }
}

// Exceptions from the handlers are logged and stop here, so a failing camera question leaves the
// dialog open, possibly with the handler's work half done.
void PreviewDLG::OnControl(platform::DialogWindow& window, int id, platform::ControlEvent event) {
  try {
    m_window = &window;
    if (event == platform::ControlEvent::kSelectionChanged) {
      if (id == kStream1List) OnSelChangeStream(0);
      if (id == kStream2List) OnSelChangeStream(1);
      return;
    }
    if (event != platform::ControlEvent::kClicked) return;
    switch (id) {
      case kOk: OnOK(); break;
      case kCancel: window.End(kEndCancel); break;
      case kAdvance: OnAdvance(); break;
      case kSingleStream: OnSingleStream(); break;
      case kDualStream: OnDualStream(); break;
      case kStream1Encoder: OpenEncoderDlg(window.Text(kStream1List)); break;
      case kStream2Encoder: OpenEncoderDlg(window.Text(kStream2List)); break;
      default: break;
    }
  } catch (...) {
    Log("[ONVIF] Preview Dlg control %d failed\n", id);
  }
}

// The profile configuration dialog refreshes the stream lists itself.
void PreviewDLG::OnAdvance() {
  if (m_children.profile) m_children.profile(*this);
}

// m_streamRadio isn't changed here. It follows the buttons when TakeMembers reads them, on OK or
// on the next change of a stream list.
void PreviewDLG::OnSingleStream() {
  m_window->Enable(kStream2List, false);
  m_streamMode = 1;
  EnableStream2Controls(false);
}

void PreviewDLG::OnDualStream() {
  m_window->Enable(kStream2List, true);
  m_streamMode = 2;
  EnableStream2Controls(true);
}

// Everything the caller may want is copied into members before End, since the controls can't be
// read once the window has closed.
void PreviewDLG::OnOK() {
  m_stream1Text = m_window->Text(kStream1List);
  m_stream2Text = m_window->Text(kStream2List);
  m_keyFrame = m_window->Checked(kKeyFrameBox);
  TakeMembers();
  m_window->End(kEndOk);
}

// --- Log-in.

int PreviewDLG::InitONVIF() {
  Log("[ONVIF] Preview Dlg init onvif\n");
  Log("[ONVIF] Preview Dlg init onvif prob\n");
  // Checked before the first request, so that cut or overrunning texts are never sent as host,
  // user or password.
  if (!m_recordReadable) {
    Log("[ONVIF] Preview Dlg record texts run past their fields\n");
    return kLoginFailed;
  }
  const camera::LinkSettings& settings = m_link.Settings();
  // This is the one service address built here, from the record's host and port; the others are
  // taken from the camera's answers in DiscoverServices.
  const std::string device =
      "http://" + settings.host + ":" + std::to_string(settings.port) + "/onvif/device_service";
  Log("[ONVIF] Preview Dlg init path=%s\n", device.c_str());
  m_link.Addresses().device = FixUriHost(device);
  return LogIn();
}

int PreviewDLG::LogIn() {
  Log("[ONVIF] Preview Dlg init start wsse\n");
  // Cameras compare the creation time of a WS-Security token with their own clock, so that clock
  // is asked before the first question that carries the log-in.
  const auto created = CameraTime();
  Log("[ONVIF] Preview Dlg init start wsse end\n");
  Log("[ONVIF] Preview Dlg init start get deviceInfo\n");
  // The first question sent with the user and password, so its fault is the one that tells a wrong
  // password from a failed connection.
  const auto info = camera::AskDeviceInformation(m_link, OnDeviceProxy(created));
  if (!info.outcome.OkOr200()) {
    Log("[ONVIF PRE] Preview Dlg init onvif get device ino failure\n");
    return LoginResultOfFault(info.outcome.fault);
  }
  Log("[ONVIF] Preview Dlg init onvif get device ino success\n");
  m_model = info.model.substr(0, kIdentityChars);
  m_manufacturer = info.manufacturer.substr(0, kIdentityChars);
  // An exact comparison. If it holds, ShowSummary also asks the maker's plus service about the
  // encoding.
  m_makerLine = m_manufacturer == kMakerTag;

  // The order matters: the first call finds the addresses and m_media2, by which the second one
  // chooses its service.
  if (!DiscoverServices() || !ReadProfiles()) return kLoginFailed;
  Log("[ONVIF PRE] start get image info\n");
  m_imageSetting = {};
  // Its outcome is only recorded in the stores; a failure doesn't spoil the log-in.
  ReadVideoSourceConfigurations();
  Log("[ONVIF PRE] InitONVIF\n");
  return kLoggedIn;
}

bool PreviewDLG::DiscoverServices() {
  camera::ServiceAddresses& addresses = m_link.Addresses();
  addresses.media.clear();
  addresses.media2.clear();
  addresses.ptz.clear();
  auto services = camera::AskServices(m_link, OnDeviceProxy(CameraTime()), true);
  // Only a refused token ends the log-in here. After any other failure no Media2 service is found,
  // and the capabilities below can still name the Media service.
  if (services.outcome.TokenRefused()) return false;
  for (const auto& service : services.services) {
    if (service.name_space.find(kMedia2Marker) == std::string::npos) continue;
    addresses.media2 = FixUriHost(service.address);
    m_media2 = true;
    break;
  }

  auto capabilities = camera::AskCapabilities(m_link, OnDeviceProxy(CameraTime()), true);
  if (!capabilities.outcome.OkOr200()) {
    Log("[ONVIF PRE] GetCapabilities Err\n");
    // One repetition with a newly asked token time; a second failure ends the log-in.
    capabilities = camera::AskCapabilities(m_link, OnDeviceProxy(CameraTime()), true);
    if (!capabilities.outcome.OkOr200()) {
      Log("[ONVIF PRE] GetCapabilities Add Author Fail\n");
      return false;
    }
  } else {
    Log("[ONVIF] Preview Dlg init onvif GetCapabilities success\n");
  }
  if (!capabilities.capabilities) return false;
  const auto& found = *capabilities.capabilities;
  // PTZ is optional: without it the address stays empty, as cleared above, and the log-in goes on.
  if (found.ptz_address) addresses.ptz = FixUriHost(*found.ptz_address);
  const std::string media = found.media_address.value_or("");
  // Without a media2 service the media2 proxy is aimed at the media address as the camera named it.
  if (addresses.media2.empty()) addresses.media2 = media;
  addresses.media = FixUriHost(media);
  return true;
}

bool PreviewDLG::ReadProfiles() {
  // The outcome isn't tested, since the sources serve only to find the profiles of a channel in
  // FillStreamCombos.
  m_stores.video_sources = camera::AskVideoSources(m_link, DatedBy(CameraTime())).sources;
  if (m_media2) {
    auto answer = camera::AskProfiles(m_link, camera::MediaService::kMedia2, DatedBy(CameraTime()));
    if (!answer.outcome.OkOr200()) {
      Log("[ONVIF PRE] GetProfiles2 Err %d\n", answer.outcome.code);
      return false;
    }
    m_stores.media2_profiles = std::move(answer.profiles);
    // An empty list differs from a failure: a failed Media2 answer ends the log-in, while an empty
    // one switches to the Media service for this and all later questions.
    if (!m_stores.media2_profiles.empty()) return true;
    m_media2 = false;
  }
  auto answer = camera::AskProfiles(m_link, camera::MediaService::kMedia, DatedBy(CameraTime()));
  if (!answer.outcome.Ok()) {
    Log("[ONVIF PRE] GetProfiles Err\n");
    return false;
  }
  m_stores.media_profiles = std::move(answer.profiles);
  return true;
}

void PreviewDLG::ReadVideoSourceConfigurations() {
  // The capabilities need not name a media address; there is then nothing to ask, and
  // video_sources_read keeps its value.
  if (m_link.Addresses().media.empty()) return;
  const camera::MediaService service = Service();
  auto answer = camera::AskVideoSourceConfigurations(m_link, service, DatedBy(CameraTime()));
  ConfigurationLists& lists = m_media2 ? m_stores.media2 : m_stores.media;
  lists.video_sources = std::move(answer.configurations);
  // Lets a reader of the list tell a camera without configurations from a failed question, as the
  // list alone may be empty in both cases.
  lists.video_sources_read = answer.outcome.OkOr200();
}

// --- Members and controls.

void PreviewDLG::PutMembers() {
  for (int stream = 0; stream < 2; ++stream) {
    const StreamSummary& s = m_summary[stream];
    // The order must match the consecutive control ids, and the same order in TakeMembers, or
    // texts would land in the wrong fields.
    const std::string* texts[kSummaryTexts] = {&s.codec, &s.resolution, &s.quality, &s.frame_rate, &s.gov};
    for (int i = 0; i < kSummaryTexts; ++i) m_window->SetText(kSummaryFirst[stream] + i, *texts[i]);
  }
  m_window->SetChecked(kSingleStream, m_streamRadio == 0);
  m_window->SetChecked(kDualStream, m_streamRadio == 1);
}

// The counterpart of PutMembers. If neither radio button is checked, the index keeps its value.
void PreviewDLG::TakeMembers() {
  for (int stream = 0; stream < 2; ++stream) {
    StreamSummary& s = m_summary[stream];
    std::string* texts[kSummaryTexts] = {&s.codec, &s.resolution, &s.quality, &s.frame_rate, &s.gov};
    for (int i = 0; i < kSummaryTexts; ++i) *texts[i] = m_window->Text(kSummaryFirst[stream] + i);
  }
  if (m_window->Checked(kSingleStream)) m_streamRadio = 0;
  if (m_window->Checked(kDualStream)) m_streamRadio = 1;
}

// --- Stream choice.

const std::vector<camera::MediaProfile>& PreviewDLG::Profiles() const {
  return m_media2 ? m_stores.media2_profiles : m_stores.media_profiles;
}

camera::MediaService PreviewDLG::Service() const {
  return m_media2 ? camera::MediaService::kMedia2 : camera::MediaService::kMedia;
}

void PreviewDLG::ShowSummary(int stream, std::size_t position) {
  const auto& profiles = Profiles();
  // Leaves the old summary in place when there is no such profile. A negative position, cast to
  // size_t by the caller, becomes huge and is stopped here too.
  if (position >= profiles.size()) return;
  PlusEncodingQuestion plus;
  if (m_makerLine) {
    // For other makers the question stays empty, so no plus request is made. A failed request
    // gives no value instead of an empty encoding.
    plus = [this](const std::string& token) -> std::optional<std::string> {
      std::string encoding;
      if (!GetPlusVideoEncoder(token, &encoding)) return std::nullopt;
      return encoding;
    };
  }
  SummariseEncoder(profiles[position], Service(), plus, m_summary[stream]);
}

void PreviewDLG::FillStreamCombos(int mode) {
  // Another dialog can call this through the owner's interface, so it must do nothing when no
  // window is open.
  if (m_window == nullptr) return;
  platform::DialogWindow& window = *m_window;
  const auto& profiles = Profiles();
  const int count = static_cast<int>(profiles.size());
  // The selections are read before the lists are cleared. With nothing selected the first stream
  // starts at profile 0 and the second at profile 1.
  int position1 = std::max(window.Selection(kStream1List), 0);
  int position2 = window.Selection(kStream2List) < 0 ? 1 : window.Selection(kStream2List);
  window.ClearItems(kStream1List);
  window.ClearItems(kStream2List);
  for (const auto& profile : profiles) {
    window.AddItem(kStream1List, profile.name);
    window.AddItem(kStream2List, profile.name);
  }
  if (m_stream1Text.empty() || m_stream2Text.empty()) {
    const int channel = m_record.channel;
    // The record counts channels from 1 and the sources are counted from 0: channel 3 gives 2,
    // channels 0 and 1 both give 0, and a negative channel gives -1.
    const int camera = channel == 0 ? 0 : (channel > 0 ? channel - 1 : -1);
    position1 = ProfilePositionOnSource(m_stores, m_media2, camera, 0);
    position2 = ProfilePositionOnSource(m_stores, m_media2, camera, 1);
  } else {
    for (int i = 0; i < count; ++i) {
      // When several profiles have the same name the last one wins. A name that is no longer there
      // leaves the position of the old selection.
      if (profiles[i].name == m_stream1Text) position1 = i;
      if (profiles[i].name == m_stream2Text) position2 = i;
    }
  }
  if (position1 < count) window.Select(kStream1List, position1);
  // With a single profile the default position 1 lies outside the list and nothing is selected for
  // the second stream.
  if (position2 < count) window.Select(kStream2List, position2);

  const int layout = DecideLayout(position2, mode);
  ShowSummary(0, static_cast<std::size_t>(position1));
  if (layout != 1) ShowSummary(1, static_cast<std::size_t>(position2));
  // Refilling the lists doesn't fetch the picture again once it has been shown; after a failure
  // the next refill tries once more.
  if (!m_snapshotShown) LoadSnapshot();
  PutMembers();

  const bool two = layout != 1;
  // From here on the layout has the last word. PutMembers has set the buttons by the radio index,
  // which is 1 whenever two streams are possible, but with a mode of 1 the layout is still a
  // single stream.
  window.Enable(kStream2List, two);
  m_streamMode = two ? 2 : 1;
  EnableStream2Controls(two);
  window.SetChecked(kDualStream, two);
  window.SetChecked(kSingleStream, !two);
  // Only ever checks the box; a record without the flag leaves it as the user set it.
  if (m_record.auto_key_frame != 0) window.SetChecked(kKeyFrameBox, true);
}

// The layout mode: `mode` for two streams, 1 for one. Sets the radio index and the radio buttons' state.
int PreviewDLG::DecideLayout(int position2, int mode) {
  platform::DialogWindow& window = *m_window;
  const int request = m_record.stream_type;
  const auto& profiles = Profiles();
  const bool enough = profiles.size() >= 2;
  bool two = false;
  bool single_enabled = false, dual_enabled = false;
  if (request == kUserChooses && enough) {
    // Null when the second position lies past the last profile; a Media2 camera then gets one
    // stream, since there is no encoder to judge by.
    const auto* second = position2 < static_cast<int>(profiles.size()) ? &profiles[position2] : nullptr;
    // A media2 camera marks a stream it does not send by the encoding "CLOSE".
    two = !m_media2 ||
          (second != nullptr && second->video_encoder && second->video_encoder->encoding != "CLOSE");
    single_enabled = dual_enabled = two;
  } else if (request == kOneStreamFixed) {
    two = false;
  } else if (request == kTwoStreamsFixed) {
    two = true;
  } else {
    // Reached for an unknown request, and for a free choice with fewer than two profiles. The dual
    // stream button stays disabled; with a fixed request both are.
    single_enabled = true;
  }
  window.Enable(kSingleStream, single_enabled);
  window.Enable(kDualStream, dual_enabled);
  m_streamRadio = two ? 1 : 0;
  return two ? mode : 1;
}

void PreviewDLG::EnableStream2Controls(bool enable) {
  m_window->Enable(kStream2Encoder, enable);
  m_window->Enable(kStream2List, enable);
  for (const int id : kStream2Labels) m_window->Enable(id, enable);
  for (int i = 0; i < kSummaryTexts; ++i) m_window->Enable(kSummaryFirst[1] + i, enable);
}

void PreviewDLG::OnSelChangeStream(int stream) {
  const int list = stream == 0 ? kStream1List : kStream2List;
  const int position = m_window->Selection(list);
  // A list position can be used as a profile index because FillStreamCombos adds the names in the
  // order of the profiles.
  if (position < 0 || position >= static_cast<int>(Profiles().size())) return;
  // Needed before PutMembers, which writes both streams and the radio buttons from the members:
  // without it a click on the other stream mode would be undone in the buttons.
  TakeMembers();
  (stream == 0 ? m_stream1Text : m_stream2Text) = Profiles()[position].name;
  ShowSummary(stream, static_cast<std::size_t>(position));
  PutMembers();
}

void PreviewDLG::OpenEncoderDlg(const std::string& name) {
  const auto& profiles = Profiles();
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    if (profiles[i].name != name) continue;
    if (profiles[i].video_encoder) {
      // Passes the position, not the profile, because the child dialog may replace the stored
      // list. For the same reason the loop is left straight afterwards.
      if (m_children.encoder) m_children.encoder(*this, Service(), i);
      return;
    }
    // The search goes on after the message, so a later profile of the same name that has an
    // encoder is still opened.
    m_window->ShowMessage(kNoEncoderMessage, m_language.GetString("IDS_ERROR"));
  }
}

// `encoding` is written only on success and may be null if just the result matters. An answer
// without a configuration or an encoding counts as a failure.
bool PreviewDLG::GetPlusVideoEncoder(const std::string& configuration_token, std::string* encoding) {
  const auto answer = camera::AskPlusEncoder(m_link, configuration_token, DatedBy(CameraTime()));
  if (!answer.outcome.OkOr200()) {
    Log("[ONVIF PRE] GetVideoEncoderConfiguration of the plus service fail %s\n",
        answer.outcome.fault.c_str());
    return false;
  }
  if (!answer.has_configuration || !answer.encoding) return false;
  if (encoding != nullptr) *encoding = *answer.encoding;
  return true;
}

// --- Snapshot.

void PreviewDLG::LoadSnapshot() {
  Log("[ONVIF] Get Snapshot Uri Start 1\n");
  const auto& media2 = m_stores.media2_profiles;
  const auto& media = m_stores.media_profiles;
  if (media2.empty() && media.empty()) return;
  // The picture comes from the first profile, not from the selected one; a Media2 profile is
  // preferred when both lists have entries.
  const std::string token = !media2.empty() ? media2.front().token : media.front().token;
  Log("[ONVIF] Get Snapshot Uri Start 2\n");
  auto created = CameraTime();
  Log("[ONVIF] Get Snapshot Uri Start 3\n");
  // Also for a media2 profile the media service is asked: cameras answer it for either.
  auto answer = camera::AskSnapshotUri(m_link, token, DatedBy(created));
  if (!answer.outcome.OkOr200() || !answer.uri) {
    Log("[ONVIF] Get Snapshot Uri Fail\n");
    // The second and last try gets a new token time. Returning after it leaves m_snapshotShown
    // false, so a later refill of the lists can try again.
    created = CameraTime();
    answer = camera::AskSnapshotUri(m_link, token, DatedBy(created));
    if (!answer.outcome.OkOr200() || !answer.uri) return;
  }
  const camera::LinkSettings& settings = m_link.Settings();
  // The address the camera names goes through FixUriHost like the service addresses, and the
  // picture is fetched with the same user and password as the log-in.
  const SnapshotFetch fetch{.address = FixUriHost(*answer.uri),
                            .user = settings.user,
                            .password = settings.password,
                            .folder = platform::TempFolder()};
  m_snapshotShown = SendQLMHttpRequest(fetch, *m_window, kPicture);
}

}  // namespace quorix::ui::dialogs
