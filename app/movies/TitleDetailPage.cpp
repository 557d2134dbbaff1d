/*
 * Holds what the title detail screens share: the record, its pictures, the favourite mark and the
 * resume question. The constructor shows what the opener's record already offers; a derived screen
 * later passes the server's answer to readFacts() and setFavorite(). Pictures are registered as
 * sets, and the getters hand out the sources of those registrations.
 */
#include "movies/TitleDetailPage.h"

#include "common/Navigator.h"
#include "components/ChoiceDialog.h"
#include "media_server/MediaServerSession.h"
#include "media_server/TitleDetails.h"
#include "movies/TitleCardModel.h"
#include "tool/Formatters.h"

namespace {

constexpr int kBackdropWidth = 800;
constexpr int kPersonWidth = 400;

// The dialog's answer is compared with these ids and not with the button texts, so translations
// can't affect the choice.
const QString kFromStart = QStringLiteral("start");
const QString kResume = QStringLiteral("resume");

} // namespace

// A missing record is replaced by an empty one, so m_item can be dereferenced everywhere.
// m_session is made from m_folder, which must therefore stay declared before it.
TitleDetailPage::TitleDetailPage(const ScreenContext &context, const MediaItemArgs &args, QString viewSource,
                                 QObject *parent)
    : Screen(context, std::move(viewSource), false, parent),
      m_folder(args.networkFolder),
      m_item(args.mediaItem ? args.mediaItem : std::make_shared<Item>()),
      m_session(MediaServerSession::of(context, m_folder, this))
{
    // The backdrop carries the title's primary tag: the server finds the picture by the id.
    const QString tag = text(m_item->image);
    // Without a tag m_backdrop stays empty, and backdrop() falls back to the placeholder.
    if (!tag.isEmpty()) {
        ImageSet set;
        set.locations = {m_session->backdropImage(text(m_item->id), tag, kBackdropWidth)};
        set.headers = m_session->requestHeaders();
        m_backdrop = ImageRegistration(std::move(set));
    }
}

TitleDetailPage::~TitleDetailPage() = default;

QUrl TitleDetailPage::backdrop() const
{
    return m_backdrop.sources().isEmpty() ? TitleCardModel::placeholder() : m_backdrop.sources().constFirst();
}

// Each of these fields is overwritten, even with an empty value, while name, year and area keep
// the opener's. No signal is sent here: the caller must emit detailsChanged() afterwards.
void TitleDetailPage::readFacts(const TitleInfo &info)
{
    m_item->intro = info.intro;
    m_item->genres = info.genres;
    m_item->people = info.people;
    m_item->director = info.director;
    m_item->actors = info.actors;
    ImageSet set; // people's pictures go without the server's headers
    // One address is added per person, even without a picture tag, because people() pairs pictures
    // and persons by index.
    for (const People &person : m_item->people)
        set.locations.append(m_session->primaryImage(person.id, person.primaryImageTag, kPersonWidth));
    m_peoplePictures = ImageRegistration(std::move(set));
}

QVariantList TitleDetailPage::people() const
{
    QVariantList out;
    const QList<QUrl> pictures = m_peoplePictures.sources();
    for (int i = 0; i < m_item->people.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("name"), m_item->people.at(i).name},
                               {QStringLiteral("picture"), pictures.value(i)}});
    return out;
}

void TitleDetailPage::setFavorite(bool favorite)
{
    if (m_favorite == favorite)
        return;
    m_favorite = favorite;
    emit favoriteChanged();
}

void TitleDetailPage::toggleFavorite()
{
    // The heart shows the new state at once, whatever the server answers.
    m_session->setFavorite(text(m_item->id), !m_favorite);
    // The flag changes only after the request above has read it; the other way round, the server
    // would be sent the old state.
    setFavorite(!m_favorite);
}

void TitleDetailPage::playAsked(qint64 resumeTicks, std::function<void(std::optional<qint64>)> play)
{
    // Without a saved position, or without a navigator to show the question, play() runs at once.
    // An empty value means from the beginning.
    if (resumeTicks < 1 || !navigator()) {
        play(std::nullopt);
        return;
    }
    // play() gets this value as it is, while durationFomat() gets it times 1000: 90000 ms goes in
    // as 90000000.
    const qint64 startMs = TitleDetails::ticksToMs(resumeTicks);
    const QList<ChoiceDialog::Choice> choices{
        {kFromStart, tr("Play from the beginning"), QStringLiteral("playFromStartButton")},
        {kResume, tr("Play From %1").arg(durationFomat(startMs * 1000)), QStringLiteral("resumeButton")},
    };
    // The callback copies play and startMs, since it may run after this function has returned. A
    // result matching neither id starts nothing.
    navigator()->push(new ChoiceDialog(context(), choices), [play, startMs](const QVariant &result) {
        const QString choice = ChoiceDialog::choiceOf(result);
        if (choice == kFromStart)
            play(std::nullopt);
        else if (choice == kResume)
            play(startMs);
    });
}

