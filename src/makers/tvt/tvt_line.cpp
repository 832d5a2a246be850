#include "makers/tvt/tvt_line.h"

#include "makers/client/client_line.h"
#include "makers/tvt/tvt_cgi.h"

namespace quorix::makers {

std::unique_ptr<StreamMaker> MakeTvtLine(const MakerLogin& login) {
  return MakeClientLine<CTvtCgi, &CTvtCgi::GetStreamCapsIni, &CTvtCgi::GetVideoStreamConfig,
                        &CTvtCgi::SetVideoStreamConfig, &CTvtCgi::SetMirrorFlipRotation>(login);
}

}  // namespace quorix::makers
