#include "media/settings/codec_detail/codec_detail_fill.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

namespace quorix::media::settings {
namespace {

struct CodecName {
  std::string_view encoding;
  CodecDetailCodec codec;
};

constexpr CodecName kMedia2Codecs[] = {{"H264", kCodecDetailH264},
                                       {"H265", kCodecDetailH265},
                                       {"JPEG", kCodecDetailJpeg},
                                       {"MPEG4", kCodecDetailMpeg4}};

uint16_t Side(int32_t pixels) {
  return static_cast<uint16_t>(std::clamp<int32_t>(pixels, 0, std::numeric_limits<uint16_t>::max()));
}

// Appends one entry when the record has room; the bytes that the entry does not store stay.
void AddEntry(CODEC_DETAIL3& record, CodecDetailCodec codec,
              const std::vector<camera::Resolution>& resolutions) {
  if (record.entry_count >= static_cast<uint32_t>(kCodecDetailEntries)) return;
  CodecDetailEntry& entry = record.entries[record.entry_count];
  const size_t stored = std::min(resolutions.size(), static_cast<size_t>(kCodecDetailResolutions));
  for (size_t i = 0; i < stored; ++i) {
    entry.resolutions[i].width = Side(resolutions[i].width);
    entry.resolutions[i].height = Side(resolutions[i].height);
  }
  entry.codec = codec;
  entry.resolution_count = static_cast<uint8_t>(stored);
  ++record.entry_count;
}

}  // namespace

void FillMedia2Record(const camera::EncoderOptions& options, uint32_t camera_index, uint32_t stream,
                      CODEC_DETAIL3& record) {
  record = CODEC_DETAIL3{};
  record.camera_index = record.camera_index_copy = camera_index;
  record.stream_number = record.stream_number_copy = stream;
  for (const camera::EncoderOptionBlock& block : options.blocks) {
    const auto* name = std::find_if(std::begin(kMedia2Codecs), std::end(kMedia2Codecs),
                                    [&](const CodecName& row) { return row.encoding == block.encoding; });
    if (name != std::end(kMedia2Codecs)) AddEntry(record, name->codec, block.resolutions);
  }
}

void WriteMedia1Entries(const camera::EncoderOptions& options, bool h265, CODEC_DETAIL3& record) {
  record.entry_count = 0;
  if (const camera::EncoderOptionBlock* h264 = options.LastBlockOf("H264")) {
    AddEntry(record, kCodecDetailH264, h264->resolutions);
    if (h265) AddEntry(record, kCodecDetailH265, h264->resolutions);
  }
  if (const camera::EncoderOptionBlock* jpeg = options.LastBlockOf("JPEG"))
    AddEntry(record, kCodecDetailJpeg, jpeg->resolutions);
  if (const camera::EncoderOptionBlock* mpeg4 = options.LastBlockOf("MPEG4"))
    AddEntry(record, kCodecDetailMpeg4, mpeg4->resolutions);
}

}  // namespace quorix::media::settings
