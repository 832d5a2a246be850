// The module object: the one owner of what all camera objects share for the life of the library in the host's
// process: the RTSP client library and its two factories, the camera-clock switch, and the paths it found.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "base/thread_annotations.h"
#include "makers/uniview/uniview_stream_enabling.h"
#include "platform/dynamic_library.h"
#include "quorix/rtsp_client.h"
#include "shell/camera_table.h"
#include "shell/module_security.h"
#include "shell/set_info/set_info_queries.h"

namespace quorix {

class CKes_ONVIF {
 public:
  CKes_ONVIF();
  ~CKes_ONVIF();
  CKes_ONVIF(const CKes_ONVIF&) = delete;
  CKes_ONVIF& operator=(const CKes_ONVIF&) = delete;

  // Loads the RTSP client library and reads the settings; false makes the library's load fail.
  bool InitInstance();
  // Ends what InitInstance began, in the reverse order.
  int ExitInstance();

  const std::string& OwnFolder() const { return m_ownFolder; }
  const std::string& LanguageFilePath() const { return m_languageFilePath; }

  // True while WS-Security tokens take their creation time from the camera's clock.
  bool WSGetTime() const { return m_wsGetTime.load(std::memory_order_relaxed); }
  // Once off, the camera's clock stays unused until the library is loaded again.
  void StopUsingCameraClock() { m_wsGetTime.store(false, std::memory_order_relaxed); }

  CameraTable& Table() { return *m_table; }
  // A camera object for the JSON channel, outside the table.
  std::unique_ptr<CQuorix_ONVIF> MakeCameraObject();

  ModuleSecurity& Security() { return m_security; }
  const DefaultCredential& DefaultLogin() const { return m_defaultCredential; }

  // The stream enabling of the LAPI line for a camera given by its address, with the module's own Digest
  // count; safe to call from several threads.
  makers::UniviewStreamEnabling& UniviewStreams() { return m_univiewStreams; }

  // The numbered queries and settings for a camera named only by its address record; each call has its own
  // query state, so calls for different cameras do not wait for each other.
  int ONVIFSetInfo(int cmd, int value1, int value2, void* pData1, void* pData2);
  // What those queries keep between calls, the profile dialog's results among them.
  set_info::QueryCaches& QueryCaches() { return m_queryCaches; }

  // The web-configuration dialog library: loaded by the first dialog under its lock, kept until unload.
  platform::DynamicLibrary& WebConfigLibrary() REQUIRES(m_webConfigLibraryLock) { return m_webConfigLibrary; }
  Mutex& WebConfigLibraryLock() RETURN_CAPABILITY(m_webConfigLibraryLock) { return m_webConfigLibraryLock; }

  CreateKSRFunc CreateKSR() const { return m_createKsr; }
  ReleaseKSRFunc ReleaseKSR() const { return m_releaseKsr; }

 private:
  bool LoadRtspClientLibrary();
  set_info::SetInfoServices MakeSetInfoServices();

  std::string m_ownFolder;
  std::string m_languageFilePath;
  platform::DynamicLibrary m_rtspLibrary;
  CreateKSRFunc m_createKsr = nullptr;
  ReleaseKSRFunc m_releaseKsr = nullptr;
  // Not GUARDED_BY: the dialogs reach it through WebConfigLibrary(); ExitInstance frees it once none is left.
  platform::DynamicLibrary m_webConfigLibrary;
  Mutex m_webConfigLibraryLock;
  std::atomic<bool> m_wsGetTime{true};
  DefaultCredential m_defaultCredential;
  ModuleSecurity m_security;
  std::unique_ptr<CameraTable> m_table;
  makers::UniviewStreamEnabling m_univiewStreams;
  set_info::SetInfoServices m_setInfoServices;  // set while the library loads, read by every query after
  set_info::QueryCaches m_queryCaches;
};

// The module object while the library is initialised; nullptr before, after, and when its load failed.
CKes_ONVIF* Module();

// The folder of the library's own file, found by the names it may be installed under.
std::string FindOwnFolder();

}  // namespace quorix
