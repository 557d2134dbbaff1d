#pragma once
#include <QString>

// Names of every stored preference. The stored key is md5Encode(name), except the device
// identifier which is stored under its plain name, and the user record whose name is
// followed by the device description.
namespace PrefKeys {
inline const QString cachedTvState = QStringLiteral("cachedTvState");
inline const QString cachedMyChannelLists = QStringLiteral("cachedMyChannelLists");
inline const QString cachedChannelLists = QStringLiteral("cachedChannelLists");
inline const QString cachedUrl = QStringLiteral("cachedUrl");
// The address or file of the list loaded last, from either kind of source (protected).
inline const QString cachedLoadedSource = QStringLiteral("cachedLoadedSource");
// Guide addresses typed by the user, by list source (protected JSON object).
inline const QString cachedGuideUrls = QStringLiteral("cachedGuideUrls");
inline const QString cachedContent = QStringLiteral("cachedContent");
inline const QString cachedNewChannelLists = QStringLiteral("cachedNewChannelLists");
inline const QString cachedNewContent = QStringLiteral("cachedNewContent");
inline const QString cachedPlayingMenuIndex = QStringLiteral("cachedPlayingMenuIndex");
inline const QString cachedPlayingChannelIndex = QStringLiteral("cachedPlayingChannelIndex");
// Favourite channels per list: an object from the list's address or file to its keys (protected).
inline const QString cachedFavouriteChannels = QStringLiteral("cachedFavouriteChannels");
inline const QString cachedMovieNetworkFolder = QStringLiteral("cachedMovieNetworkFolder");
inline const QString cachedMusicNetworkFolder = QStringLiteral("cachedMusicNetworkFolder");
inline const QString cachedNetworkFoldersMovie = QStringLiteral("cachedNetworkFoldersMovie");
inline const QString cachedNetworkFoldersMusic = QStringLiteral("cachedNetworkFoldersMusic");
inline const QString cachedNetworkFoldersWebdav = QStringLiteral("cachedNetworkFoldersWebdav");
inline const QString cachedMediaMovieSort = QStringLiteral("cachedMediaMovieSort");
inline const QString cachedCheck = QStringLiteral("cachedCheck");
inline const QString cachedUser = QStringLiteral("cachedUser");
// HDMI-CEC: 1 or 0 (absent: on), and whether quitting puts the TV in standby (absent: no).
inline const QString cecEnabled = QStringLiteral("cecEnabled");
inline const QString cecStandbyOnQuit = QStringLiteral("cecStandbyOnQuit");
inline const QString deviceID = QStringLiteral("deviceID"); // plain key, never hashed
} // namespace PrefKeys
