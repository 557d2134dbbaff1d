// A programme guide (XMLTV, plain or gzip) read for the channels of a list. The input is
// the list's text, a NUL byte, then the guide; without a NUL it is all guide.
#include "atv/guide/ChannelMatcher.h"
#include "atv/guide/GuideReader.h"
#include "atv/guide/ListChannelTags.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QString list = split < 0 ? QStringLiteral("#EXTINF:-1 tvg-id=\"a\" tvg-shift=\"-2.5\",A\nhttp://x/1\n"
                                                    "#EXTINF:-1 tvg-name=\"B b\",Bee\nhttp://x/2\n#EXTINF:-1,C_c\nhttp://x/3\n")
                                   : QString::fromUtf8(input.first(split));
    QBuffer guide;
    guide.setData(split < 0 ? input : input.sliced(split + 1));
    guide.open(QIODevice::ReadOnly);

    const ListChannelTags tags = ListChannelTags::read(list);
    ChannelMatcher matcher(tags.channelsNamed(tags.byName.keys()));
    qint64 sum = 0;
    GuideReader reader;
    GuideReader::Handlers handlers;
    handlers.channel = [&matcher](const GuideChannel &channel) { matcher.addGuideChannel(channel); };
    handlers.wants = [&matcher](const QString &id) { return !matcher.listChannelsOf(id).isEmpty(); };
    handlers.programme = [&sum](const QString &, const GuideProgramme &programme) {
        sum += programme.startMs + programme.stopMs + programme.title.size() + programme.description.size();
    };
    (void)reader.read(guide, handlers);
    (void)sum;
    return 0;
}
