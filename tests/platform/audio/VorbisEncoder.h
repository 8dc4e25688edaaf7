/*
 * Feeds the whole input to libvorbis in one go and collects the finished Ogg pages in a string.
 * Three header packets come first, then the audio packets, and a last flush writes out what is
 * still buffered.
 */
#pragma once
// Encodes samples as an Ogg Vorbis file in memory, so that the tests make their own OGG clips.
#include <vorbis/vorbisenc.h>

#include <string>
#include <vector>

namespace platform::testing {

// `interleaved` holds frames of `channels` floats in -1..1.
inline std::string EncodeVorbis(const std::vector<float>& interleaved, int channels, long rate) {
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Settings that the encoder refuses give an empty string, which callers can test for.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) return out;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    // The page only points to memory held by the stream, so its bytes are copied before the next
    // page is asked for.
    auto append = [&] {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    };

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    // The flush after the three headers closes their page, so that audio data starts on a new one,
    // as the format demands.
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) append();

    int frames = int(interleaved.size()) / channels;
    // The encoder wants a separate array for each channel, so the interleaved values are spread
    // out below.
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[size_t(i * channels + c)];
    vorbis_analysis_wrote(&dsp, frames);
    // A count of zero marks the end of the input; without it the final block would not be released
    // or flagged as last.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) append();
        }
    }
    while (ogg_stream_flush(&stream, &page)) append();

    // The states are cleared in reverse order of their setup, since the block and the analysis
    // state refer to those made before them.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace platform::testing
