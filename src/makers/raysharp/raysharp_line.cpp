#include "makers/raysharp/raysharp_line.h"

#include "makers/client/client_line.h"
#include "makers/raysharp/raysharp_cgi.h"

namespace quorix::makers {

std::unique_ptr<StreamMaker> MakeRaySharpLine(const MakerLogin& login) {
  return MakeClientLine<CRaySharpCgi, &CRaySharpCgi::GetStreamCapsIni, &CRaySharpCgi::GetStreamConfig,
                        &CRaySharpCgi::SetStreamConfig, &CRaySharpCgi::SetImageControl>(login);
}

}  // namespace quorix::makers
