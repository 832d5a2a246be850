/*
 * Writes the GStreamer launch texts from which the server builds its media. StreamLaunch looks up
 * the encoder's name in a small table, shrinks the picture to the allowed width and joins source,
 * encoder and payloader into one text, adding audio and metadata for a main profile. The
 * payloaders must be named pay0, pay1 and pay2 without a gap, since the RTSP server finds its
 * streams by these names. BackChannelLaunch gives the receiving direction. Nothing here touches
 * GStreamer itself.
 */
#include "stream_launch.h"

#include <algorithm>
#include <string_view>

#include "rtsp_server.h"

namespace quorix::sim {
namespace {

constexpr int kPictureStep = 16;
constexpr int kVideoBitrateKbps = 256;
constexpr int kJpegQuality = 60;
constexpr int kAudioSamplesPerPacket = 160;  // 20 ms at 8000 Hz

// The encoder and payloader of each encoding; the payloader is always pay0.
struct Encoding {
  std::string_view name;
  std::string (*chain)(int key_interval);
};

std::string H264Chain(int key_interval) {
  return "x264enc tune=zerolatency speed-preset=ultrafast threads=1 bitrate=" +
         std::to_string(kVideoBitrateKbps) + " key-int-max=" + std::to_string(key_interval) +
         " ! rtph264pay name=pay0 pt=96 config-interval=-1";
}

std::string H265Chain(int key_interval) {
  return "x265enc tune=zerolatency speed-preset=ultrafast option-string=\"pools=1:frame-threads=1\" bitrate=" +
         std::to_string(kVideoBitrateKbps) + " key-int-max=" + std::to_string(key_interval) +
         " ! rtph265pay name=pay0 pt=96 config-interval=-1";
}

// The key interval has no use here, as every JPEG picture stands alone.
std::string JpegChain(int) {
  return "jpegenc quality=" + std::to_string(kJpegQuality) + " ! rtpjpegpay name=pay0 pt=26";
}

constexpr Encoding kEncodings[] = {{"H264", H264Chain}, {"H265", H265Chain}, {"JPEG", JpegChain}};

int RoundToStep(int value) {
  // Adding half a step before the division rounds to the nearest multiple: 270 becomes 278 / 16 =
  // 17 steps, so 272. Anything below 8 would give 0 and is raised to 16.
  return std::max(kPictureStep, (value + kPictureStep / 2) / kPictureStep * kPictureStep);
}

}  // namespace

PictureSize ServedPictureSize(int width, int height, int max_width) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Both sides are halved together to keep the shape. 1920x1080 with a limit of 640 goes to
  // 960x540, then 480x270, and is served as 480x272. The lower bound on the limit makes the loop
  // end even for a negative setting.
  while (width > std::max(kPictureStep, max_width)) {
    width /= 2;
    height /= 2;
  }
  return {RoundToStep(width), RoundToStep(height)};
}

std::string StreamLaunch(const VideoEncoder& encoder, bool main, const RtspSettings& settings) {
  const auto encoding = std::find_if(std::begin(kEncodings), std::end(kEncodings),
                                     [&](const Encoding& e) { return e.name == encoder.encoding; });
  // The name must match exactly, case included.
  if (encoding == std::end(kEncodings)) return {};
  const int rate = std::max(1, settings.frame_rate);
  const PictureSize size = ServedPictureSize(encoder.width, encoder.height, settings.max_width);
  // The key interval passed to the chain is twice the frame rate, so a client that joins waits at
  // most about two seconds for a picture it can decode.
  std::string launch =
      "( videotestsrc is-live=true pattern=smpte horizontal-speed=4 ! video/x-raw,format=I420,width=" +
      std::to_string(size.width) + ",height=" + std::to_string(size.height) +
      ",framerate=" + std::to_string(rate) + "/1 ! " + encoding->chain(rate * 2);
  if (main) {
    launch +=
        " audiotestsrc is-live=true wave=ticks samplesperbuffer=" + std::to_string(kAudioSamplesPerPacket) +
        " ! audio/x-raw,rate=8000,channels=1 ! mulawenc ! rtppcmupay name=pay1 pt=0";
    launch +=
        std::string(" ") + kMetadataSourceElement + " name=" + kMetadataSourceName +
        " is-live=true format=time do-timestamp=true caps=\"application/x-rtp,media=application,payload=" +
        std::to_string(kMetadataPayloadType) + ",clock-rate=90000,encoding-name=VND.ONVIF.METADATA\"";
  }
  return launch + " )";
}

std::string BackChannelLaunch() {
  // The RTSP server looks for the name depay_backchannel, which the caps filter in front of the
  // real depayloader carries. The sink neither waits for data at start nor follows the clock,
  // because a client may never send any audio.
  return std::string(
             "( capsfilter caps=\"application/x-rtp,media=audio,payload=0,clock-rate=8000,encoding-name=PCMU\" "
             "name=depay_backchannel ! rtppcmudepay ! appsink name=") +
         kBackChannelSinkName + " async=false sync=false emit-signals=false )";
}

}  // namespace quorix::sim
