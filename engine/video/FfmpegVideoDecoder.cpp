/*
 * Opens a video with FFmpeg and hands out its pictures one at a time as tightly packed RGBA. Open
 * builds a State step by step, and a failure at any step drops it, freeing whatever was already
 * made. Next has State::Receive pull a picture from the decoder, feeding it packets as needed, and
 * then converts it. Rewind returns to the start so that Next can run again. Open reports failures
 * through its error argument; later ones are kept in the State.
 */
#include "engine/video/FfmpegVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

struct FfmpegVideoDecoder::State {
  std::string file;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* decoded = nullptr;
  int stream = -1;
  bool drained = false;  // the demuxer has no more packets; the decoder is being flushed
  std::string error;

  // Also runs when Open gives up halfway: these FFmpeg calls accept pointers that are still null.
  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&decoded);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  // Feeds packets until the decoder gives a picture; false at the end or on an error.
  bool Receive() {
    while (true) {
      // The decoder is asked before it is fed, because one packet may yield several pictures or
      // none; EAGAIN means it needs more input.
      const int got = avcodec_receive_frame(codec, decoded);
      if (got == 0) return true;
      // The normal end sets no error, which is how it differs from a failure.
      if (got == AVERROR_EOF) return false;
      if (got != AVERROR(EAGAIN)) {
        error = file + ": cannot decode a picture: " + AvError(got);
        return false;
      }
      if (drained) return false;
      const int read = av_read_frame(format, packet);
      if (read < 0) {
        drained = true;
        // A null packet starts the flush: the decoder hands out the pictures it still holds, then
        // answers AVERROR_EOF.
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (packet->stream_index == stream) {
        const int sent = avcodec_send_packet(codec, packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
          av_packet_unref(packet);
          error = file + ": cannot decode a packet: " + AvError(sent);
          return false;
        }
      }
      // Each packet read holds a reference that must be dropped before the next read, including
      // packets of other streams such as sound.
      av_packet_unref(packet);
    }
  }
};

std::unique_ptr<VideoDecoder> FfmpegVideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
  av_log_set_level(AV_LOG_ERROR);
  auto state = std::make_unique<State>();
  state->file = file.string();
  // On failure this call frees the context and nulls the pointer, so the State's destructor has
  // nothing left to close.
  int result = avformat_open_input(&state->format, state->file.c_str(), nullptr, nullptr);
  if (result < 0) {
    error = state->file + ": cannot open the video: " + AvError(result);
    return nullptr;
  }
  result = avformat_find_stream_info(state->format, nullptr);
  if (result < 0) {
    error = state->file + ": cannot read the video's streams: " + AvError(result);
    return nullptr;
  }
  const AVCodec* decoder = nullptr;
  // The two -1 arguments leave the choice of stream to FFmpeg, which also fills in the matching
  // decoder.
  state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (state->stream < 0 || !decoder) {
    error = state->file + ": holds no video stream that can be decoded";
    return nullptr;
  }
  state->codec = avcodec_alloc_context3(decoder);
  if (!state->codec ||
      avcodec_parameters_to_context(state->codec, state->format->streams[state->stream]->codecpar) < 0) {
    error = state->file + ": cannot set up the video decoder";
    return nullptr;
  }
  // One decoding thread: a clip of ours is small and slow (a phone-sized picture, 15
  // to 30 a second), and each thread FFmpeg adds by default (one per core) keeps
  // pictures of its own.
  state->codec->thread_count = 1;
  // Settings such as thread_count must be in place before this call.
  result = avcodec_open2(state->codec, decoder, nullptr);
  if (result < 0) {
    error = state->file + ": cannot open the video decoder: " + AvError(result);
    return nullptr;
  }
  if (state->codec->width <= 0 || state->codec->height <= 0) {
    error = state->file + ": the video has no picture size";
    return nullptr;
  }
  state->packet = av_packet_alloc();
  state->decoded = av_frame_alloc();
  if (!state->packet || !state->decoded) {
    error = state->file + ": out of memory for the video";
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<VideoDecoder>(new FfmpegVideoDecoder(std::move(state)));
}

FfmpegVideoDecoder::FfmpegVideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
FfmpegVideoDecoder::~FfmpegVideoDecoder() = default;

int FfmpegVideoDecoder::width() const { return state_->codec->width; }
int FfmpegVideoDecoder::height() const { return state_->codec->height; }
const std::string& FfmpegVideoDecoder::error() const { return state_->error; }

double FfmpegVideoDecoder::duration() const {
  const AVStream* stream = state_->format->streams[state_->stream];
  // Stream durations count in the stream's own time base: 300000 ticks of 1/30000 second are 10
  // seconds.
  if (stream->duration != AV_NOPTS_VALUE) return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
  // The container's duration is the second choice and counts in microseconds; 0 means that neither
  // is known.
  if (state_->format->duration != AV_NOPTS_VALUE) return static_cast<double>(state_->format->duration) / AV_TIME_BASE;
  return 0;
}

bool FfmpegVideoDecoder::Next(VideoFrame& frame) {
  State& s = *state_;
  if (!s.Receive()) return false;
  const int w = s.decoded->width;
  const int h = s.decoded->height;
  // Returns the same context while size and format stay the same and builds a new one when a
  // picture differs, so the old pointer must be replaced by the result.
  s.scaler = sws_getCachedContext(s.scaler, w, h, static_cast<AVPixelFormat>(s.decoded->format), w, h, AV_PIX_FMT_RGBA,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!s.scaler) {
    s.error = s.file + ": cannot convert the video's pictures";
    return false;
  }
  frame.width = w;
  frame.height = h;
  // Four bytes a pixel with no padding between rows: 640 by 360 takes 921600 bytes. A frame passed
  // in again reuses its buffer when that is large enough.
  frame.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {w * 4, 0, 0, 0};
  sws_scale(s.scaler, s.decoded->data, s.decoded->linesize, 0, h, planes, strides);
  const AVStream* stream = s.format->streams[s.stream];
  const std::int64_t pts = s.decoded->best_effort_timestamp;
  const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  // Times count from the stream's start: with a start of 1000, a timestamp of 4000 and a time base
  // of 1/30000, the picture is at 0.1 seconds. Without a timestamp the caller's value stays.
  frame.time = pts == AV_NOPTS_VALUE ? frame.time : static_cast<double>(pts - start) * av_q2d(stream->time_base);
  av_frame_unref(s.decoded);
  return true;
}

bool FfmpegVideoDecoder::Rewind() {
  State& s = *state_;
  if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
  // Drops pictures from before the seek and ends the flushing state; without it, a decoder that
  // had reached the end would keep answering AVERROR_EOF. Clearing drained lets Receive read
  // packets again.
  avcodec_flush_buffers(s.codec);
  s.drained = false;
  return true;
}

}  // namespace engine

// What the engine looks up after loading this library.
extern "C" __attribute__((visibility("default"))) engine::VideoDecoder* EngineOpenFfmpegVideo(
    const std::filesystem::path& file, std::string& error) {
  // Ownership passes to the caller as a raw pointer, null when opening failed.
  return engine::FfmpegVideoDecoder::Open(file, error).release();
}
