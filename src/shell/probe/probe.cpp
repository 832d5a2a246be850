#include "shell/probe/probe.h"

#include "shell/probe/probe_stages.h"

namespace quorix::probe {

ProbeOutcome RunProbe(camera::CameraLink& link, const QuorixConnectInfo& record, const ProbeEnvironment& env,
                      IoDetailSource& io) {
  ProbeOutcome outcome;
  ProbeContext probe{.link = link, .record = record, .env = env, .io = io, .facts = outcome.facts};
  try {
    if (const auto end = RunDeviceStage(probe)) {
      outcome.result = *end;
      return outcome;
    }
    if (env.identified) env.identified(outcome.facts);
    if (const auto end = RunMediaStage(probe)) {
      outcome.result = *end;
      return outcome;
    }
    RunPtzStage(probe);
    outcome.result = kProbeLoggedIn;
  } catch (...) {
    // Whatever a camera's answer or a lack of memory threw, the connection fails instead of the host.
    outcome.result = kProbeFailed;
  }
  return outcome;
}

int GetMakerActiveStatus(const camera::LinkSettings& /*camera*/) { return kMakerActivationUnknown; }

int IsNotActivated(ProbeContext& probe) {
  if (!probe.Rules().IsKestravon7()) return 0;
  try {
    const int state = probe.env.maker_active_status ? probe.env.maker_active_status(probe.link.Settings())
                                                    : kMakerActivationUnknown;
    return state == kMakerNotActivated ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace quorix::probe
