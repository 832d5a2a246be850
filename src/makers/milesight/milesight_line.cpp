#include "makers/milesight/milesight_line.h"

#include "makers/client/client_line.h"
#include "makers/milesight/milesight_cgi.h"

namespace quorix::makers {

std::unique_ptr<StreamMaker> MakeMilesightLine(const MakerLogin& login) {
  return MakeClientLine<CMilesightCgi, &CMilesightCgi::GetStreamCapsIni, &CMilesightCgi::GetEncoderConfig,
                        &CMilesightCgi::SetEncoderConfig, &CMilesightCgi::SetImageRotation>(login);
}

}  // namespace quorix::makers
