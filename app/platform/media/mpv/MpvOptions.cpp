#include "platform/media/mpv/MpvOptions.h"

MpvCore::OptionList MpvOptions::defaults(MpvOutput output)
{
    MpvCore::OptionList options;
    const auto set = [&options](const char *name, const char *value) {
        options.append(qMakePair(QByteArray(name), QByteArray(value)));
    };

    if (output == MpvOutput::Surface) {
        // Video goes through the render API into the scene graph. Without a render context
        // (an audio-only screen, or a surface that is not ready yet) the libmpv output cannot
        // start and mpv would end the file with an error; "null" takes over instead.
        set("vo", "libmpv,null");
        // Hardware decoding where a driver offers it; auto-safe only picks methods known to
        // work and falls back to software decoding otherwise.
        set("hwdec", "auto-safe");
    } else {
        set("vo", "null");
        set("ao", "null");
        // No picture is shown, so copying hardware-decoded frames back would be waste.
        set("hwdec", "no");
    }
    // No user scripts, on-screen controller or stats overlay in an embedded player; it also
    // saves starting the script runtime for every core.
    set("load-scripts", "no");
    // A failed address must not start an external downloader on whatever the list named.
    set("ytdl", "no");
    // The screens draw their own controls; mpv must not paint seek bars or messages.
    set("osd-level", "0");
    // The end of a media must end the file, so completion is reported and the next channel
    // or item can start.
    set("keep-open", "no");
    // A dead address must fail in seconds so the Live TV can fall through to the next one;
    // mpv's default waits 60 s.
    set("network-timeout", "10");
    // Only the caller's headers go to servers: mpv otherwise adds "Icy-MetaData: 1", which
    // some stream servers answer with interleaved metadata or a refusal.
    set("stream-lavf-o", "icy=0");
    // Not set, after measuring with ZapBench: "demuxer-lavf-probe-info=nostreams",
    // "demuxer-lavf-analyzeduration=0.1", "profile=low-latency", "vd-lavc-threads=1",
    // "cache=no" and "initial-audio-sync=no" all stayed within noise of the defaults on a
    // paced live MPEG-TS join (the wait for the next keyframe dominates) and on a whole
    // file; "nostreams" also turned the duration of MPEG-TS files over HTTP into a bit-rate
    // guess.

    // The screens choose subtitles themselves; files found next to a local video would
    // otherwise show up as extra tracks.
    set("sub-auto", "no");
    // Without a working sound device (none configured, HDMI unplugged) the picture must go on
    // to its end: mpv otherwise ends the file with an error when the audio output fails,
    // leaving a frozen frame that never completes.
    set("audio-fallback-to-null", "yes");
    // The name the sound server shows for our audio stream.
    set("audio-client-name", "Tandrel");
    return options;
}
