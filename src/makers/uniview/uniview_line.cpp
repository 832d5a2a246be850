#include "makers/uniview/uniview_line.h"

#include "makers/client/client_line.h"
#include "makers/uniview/uniview_cgi.h"

namespace quorix::makers {

std::unique_ptr<StreamMaker> MakeUniviewLine(const MakerLogin& login) {
  return MakeClientLine<CUniviewCgi, &CUniviewCgi::GetVideoCapabilitiesIni,
                        &CUniviewCgi::GetStreamDetailInfos, &CUniviewCgi::SetVideoMode, nullptr>(login);
}

}  // namespace quorix::makers
