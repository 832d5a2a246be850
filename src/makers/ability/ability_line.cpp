/*
 * Binds four member functions of one client class to the StreamMaker operations and hands back
 * that object for the given login.
 */
#include "makers/ability/ability_line.h"

#include "makers/ability/ability_cgi.h"
#include "makers/client/client_line.h"

namespace quorix::makers {

std::unique_ptr<StreamMaker> MakeAbilityLine(const MakerLogin& login) {
  return MakeClientLine<CAbilityCgi, &CAbilityCgi::GetStreamCapsIni, &CAbilityCgi::GetEncoderConfig,
                        &CAbilityCgi::SetEncoderConfig, &CAbilityCgi::SetFlipRotation>(login);
}

}  // namespace quorix::makers
