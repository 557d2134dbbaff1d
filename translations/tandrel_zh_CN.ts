<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AppAboutDialogView</name>
    <message>
        <location filename="../app/components/AppAboutDialogView.qml" line="48"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>AppNavigator</name>
    <message>
        <location filename="../app/common/ScreenContext.cpp" line="57"/>
        <source>This section is not available yet</source>
        <translation>该功能暂未开放</translation>
    </message>
</context>
<context>
    <name>AudioPlayer</name>
    <message>
        <location filename="../app/files/players/AudioPlayer.cpp" line="147"/>
        <source>List</source>
        <comment>song list menu</comment>
        <translation>选歌</translation>
    </message>
    <message>
        <location filename="../app/files/players/AudioPlayer.cpp" line="149"/>
        <source>Loop</source>
        <translation>循环</translation>
    </message>
    <message>
        <location filename="../app/files/players/AudioPlayer.cpp" line="149"/>
        <source>List</source>
        <comment>loop mode</comment>
        <translation>歌单循环</translation>
    </message>
    <message>
        <location filename="../app/files/players/AudioPlayer.cpp" line="149"/>
        <source>Single</source>
        <comment>loop mode</comment>
        <translation>单曲循环</translation>
    </message>
    <message>
        <location filename="../app/files/players/AudioPlayer.cpp" line="118"/>
        <source>&quot;%1&quot; could not be played: %2</source>
        <translation>无法播放“%1”：%2</translation>
    </message>
</context>
<context>
    <name>ChannelListAddPage</name>
    <message>
        <location filename="../app/atv/ChannelListAddPage.cpp" line="102"/>
        <source>Name Can No Be Null</source>
        <translation>名称不能为空</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPage.cpp" line="94"/>
        <source>Url Can Not Be Null</source>
        <translation>网络地址不能为空</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPage.cpp" line="117"/>
        <source>Get Channels Faild</source>
        <translation>获取频道失败</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPage.cpp" line="148"/>
        <source>Only Support M3u Or Txt</source>
        <translation>请添加m3u或txt文件</translation>
    </message>
</context>
<context>
    <name>ChannelListAddPageView</name>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="12"/>
        <source>Add PlayList</source>
        <translation>添加直播源</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="25"/>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="26"/>
        <source>input</source>
        <translation>自定义，请输入</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="33"/>
        <source>Url</source>
        <translation>网络地址</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="34"/>
        <source>input,m3u/txt</source>
        <translation>请输入,m3u/txt</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="41"/>
        <source>Done</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="47"/>
        <source>Or</source>
        <translation>或</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="54"/>
        <source>Add From File(m3u/txt)</source>
        <translation>导入文件(m3u/txt)</translation>
    </message>
</context>
<context>
    <name>ChannelListEditPageView</name>
    <message>
        <location filename="../app/atv/ChannelListEditPageView.qml" line="17"/>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListEditPageView.qml" line="30"/>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListEditPageView.qml" line="31"/>
        <source>Nullable</source>
        <translation>选填</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListEditPageView.qml" line="38"/>
        <source>Guide</source>
        <translation>节目单</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListEditPageView.qml" line="39"/>
        <source>XMLTV address (.xml or .xml.gz); empty: the list&apos;s own</source>
        <translation>XMLTV 地址（.xml 或 .xml.gz）；留空则使用列表自带的</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListEditPageView.qml" line="46"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>ChannelListFetcher</name>
    <message>
        <location filename="../app/atv/ChannelListFetcher.cpp" line="63"/>
        <source>File Content Error</source>
        <translation>文件内容不正确</translation>
    </message>
</context>
<context>
    <name>ChannelListFileImport</name>
    <message>
        <location filename="../app/atv/ChannelListFileImport.cpp" line="72"/>
        <source>File Size Too Large</source>
        <translation>文件过大</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListFileImport.cpp" line="73"/>
        <source>File Content Null</source>
        <translation>文件内容为空</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListFileImport.cpp" line="74"/>
        <source>File Content Error</source>
        <translation>文件内容不正确</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListFileImport.cpp" line="75"/>
        <source>Get Channels Faild</source>
        <translation>获取频道失败</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListFileImport.cpp" line="77"/>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>ChannelListReloadDialogView</name>
    <message>
        <location filename="../app/atv/ChannelListReloadDialogView.qml" line="11"/>
        <source>Detected that the current live streaming source has been updated, do you want to reload it?</source>
        <translation>检测到当前直播源已更新，是否重新加载？</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListReloadDialogView.qml" line="21"/>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListReloadDialogView.qml" line="29"/>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>ChooserPage</name>
    <message>
        <location filename="../app/platform/pickers/ChooserPage.cpp" line="24"/>
        <source>Choose a Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPage.cpp" line="24"/>
        <source>Choose a File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPage.cpp" line="49"/>
        <source>There is no folder to start from.</source>
        <translation>没有可以开始浏览的文件夹。</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPage.cpp" line="62"/>
        <source>This folder cannot be read. Back goes up one level.</source>
        <translation>无法读取此文件夹。按返回键回到上一级。</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPage.cpp" line="67"/>
        <source>Choose This Folder</source>
        <translation>选择此文件夹</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPage.cpp" line="69"/>
        <source>No folder or file to choose here.</source>
        <translation>此处没有可选择的文件夹或文件。</translation>
    </message>
</context>
<context>
    <name>ChooserPageView</name>
    <message>
        <location filename="../app/platform/pickers/ChooserPageView.qml" line="56"/>
        <source>Choose a place to start from</source>
        <translation>选择一个起始位置</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPageView.qml" line="71"/>
        <source>Up One Level</source>
        <translation>上一级</translation>
    </message>
</context>
<context>
    <name>ChooserPlaces</name>
    <message>
        <location filename="../app/platform/pickers/ChooserPlaces.cpp" line="44"/>
        <source>Home</source>
        <translation>主目录</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPlaces.cpp" line="50"/>
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPlaces.cpp" line="51"/>
        <source>Documents</source>
        <translation>文档</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPlaces.cpp" line="52"/>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPlaces.cpp" line="53"/>
        <source>Videos</source>
        <translation>视频</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPlaces.cpp" line="54"/>
        <source>Pictures</source>
        <translation>图片</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPlaces.cpp" line="55"/>
        <source>Downloads</source>
        <translation>下载</translation>
    </message>
    <message>
        <location filename="../app/platform/pickers/ChooserPlaces.cpp" line="67"/>
        <source>Last Used: %1</source>
        <translation>上次使用：%1</translation>
    </message>
</context>
<context>
    <name>ConfirmDialogView</name>
    <message>
        <location filename="../app/components/ConfirmDialogView.qml" line="31"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="10"/>
        <source>The server answered %1: no list at this address</source>
        <translation>服务器返回 %1：此地址没有频道列表</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="12"/>
        <source>The server answered %1: no programme guide at this address</source>
        <translation>服务器返回 %1：此地址没有节目单</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="14"/>
        <source>The server answered %1: nothing at this address; check the server&apos;s address</source>
        <translation>服务器返回 %1：此地址没有内容，请检查服务器地址</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="47"/>
        <source>The server answered %1: it refuses access; check the address and the sign-in</source>
        <translation>服务器返回 %1：拒绝访问，请检查地址和登录信息</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="49"/>
        <source>The server answered %1: it has a fault of its own; try again later</source>
        <translation>服务器返回 %1：服务器自身出错，请稍后再试</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="50"/>
        <source>The server answered %1: check the address</source>
        <translation>服务器返回 %1：请检查地址</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="22"/>
        <source>The server took too long to answer; try again later</source>
        <translation>服务器响应超时，请稍后再试</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="25"/>
        <source>No connection: the server&apos;s name was not found; check the address and the network</source>
        <translation>无法连接：找不到服务器名称，请检查地址和网络</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="27"/>
        <source>No connection: the server refused it; check the address&apos;s port and that the server runs</source>
        <translation>无法连接：服务器拒绝连接，请检查地址中的端口以及服务器是否在运行</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="28"/>
        <source>The answer is too large to be read</source>
        <translation>回复内容过大，无法读取</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="30"/>
        <source>The answer could not be saved on this machine; check the free disk space</source>
        <translation>无法在本机保存回复内容，请检查磁盘剩余空间</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="34"/>
        <source>No connection to the server; check the address and the network</source>
        <translation>无法连接服务器，请检查地址和网络</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="69"/>
        <source>The address gave a web page, not a channel list; check the address</source>
        <translation>此地址返回的是网页，不是频道列表，请检查地址</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="70"/>
        <source>The address gave a web page, not a programme guide; check the address</source>
        <translation>此地址返回的是网页，不是节目单，请检查地址</translation>
    </message>
    <message>
        <location filename="../app/platform/http/FailureText.cpp" line="71"/>
        <source>The address gave a web page, not a media server&apos;s answer; check the address</source>
        <translation>此地址返回的是网页，不是媒体服务器的回复，请检查地址</translation>
    </message>
</context>
<context>
    <name>FileVideoPlayer</name>
    <message>
        <location filename="../app/files/players/FileVideoPlayer.cpp" line="264"/>
        <source>Episodes</source>
        <translation>选集</translation>
    </message>
    <message>
        <location filename="../app/files/players/FileVideoPlayer.cpp" line="266"/>
        <source>Resolution</source>
        <translation>清晰度</translation>
    </message>
    <message>
        <location filename="../app/files/players/FileVideoPlayer.cpp" line="275"/>
        <source>Speed</source>
        <translation>倍速</translation>
    </message>
    <message>
        <location filename="../app/files/players/FileVideoPlayer.cpp" line="277"/>
        <source>Subtitles</source>
        <translation>字幕</translation>
    </message>
    <message>
        <location filename="../app/files/players/FileVideoPlayer.cpp" line="278"/>
        <source>Audios</source>
        <translation>音轨</translation>
    </message>
    <message>
        <location filename="../app/files/players/FileVideoPlayer.cpp" line="279"/>
        <source>PassThrough</source>
        <translation>直通</translation>
    </message>
</context>
<context>
    <name>FolderBrowserPage</name>
    <message>
        <location filename="../app/files/FolderBrowserPage.cpp" line="41"/>
        <source>Connection Error</source>
        <translation>Connection Error</translation>
    </message>
</context>
<context>
    <name>FolderBrowserView</name>
    <message>
        <location filename="../app/files/FolderBrowserView.qml" line="46"/>
        <source>folder is empty</source>
        <translation>folder is empty</translation>
    </message>
</context>
<context>
    <name>FolderCard</name>
    <message>
        <location filename="../app/components/FolderCard.qml" line="70"/>
        <source>In Use</source>
        <translation>使用中</translation>
    </message>
</context>
<context>
    <name>GuideDownload</name>
    <message>
        <location filename="../app/atv/guide/GuideDownload.cpp" line="63"/>
        <source>A list from the network may not name a guide on this machine.</source>
        <translation>来自网络的频道列表不能指定本机上的节目单。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideDownload.cpp" line="66"/>
        <location filename="../app/atv/guide/GuideDownload.cpp" line="85"/>
        <source>The programme guide could not be read.</source>
        <translation>无法读取节目单。</translation>
    </message>
</context>
<context>
    <name>GuideLoader</name>
    <message>
        <location filename="../app/atv/guide/GuideLoader.cpp" line="11"/>
        <source>The programme guide could not be stored.</source>
        <translation>无法保存节目单。</translation>
    </message>
</context>
<context>
    <name>GuideReader</name>
    <message>
        <location filename="../app/atv/guide/GuideReader.cpp" line="250"/>
        <source>The guide&apos;s compressed data is damaged.</source>
        <translation>节目单的压缩数据已损坏。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideReader.cpp" line="305"/>
        <source>This is not a programme guide (XMLTV).</source>
        <translation>这不是节目单（XMLTV）。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideReader.cpp" line="280"/>
        <source>The guide is damaged near line %1.</source>
        <translation>节目单在第 %1 行附近已损坏。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideReader.cpp" line="236"/>
        <source>The guide could not be read to its end.</source>
        <translation>无法将节目单读取完整。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideReader.cpp" line="249"/>
        <source>The guide unpacks to far more than a programme guide holds.</source>
        <translation>节目单解压后远远超出节目单应有的大小。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideReader.cpp" line="259"/>
        <source>The guide holds a text too long for a programme guide.</source>
        <translation>节目单中有一段文字过长，不是正常的节目单。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideReader.cpp" line="293"/>
        <source>The guide is cut short.</source>
        <translation>节目单不完整，已被截断。</translation>
    </message>
</context>
<context>
    <name>GuideRefresh</name>
    <message>
        <location filename="../app/atv/guide/GuideRefresh.cpp" line="188"/>
        <source>The programme guide could not be stored.</source>
        <translation>无法保存节目单。</translation>
    </message>
</context>
<context>
    <name>GuideStatus</name>
    <message>
        <location filename="../app/atv/guide/GuideStatus.cpp" line="17"/>
        <source>The newest programme guide could not be downloaded; the one before it is kept.</source>
        <translation>无法下载最新的节目单，仍保留之前的节目单。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideStatus.cpp" line="18"/>
        <source>The programme guide could not be downloaded.</source>
        <translation>无法下载节目单。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideStatus.cpp" line="21"/>
        <source>The newest programme guide could not be read; the one before it is kept.</source>
        <translation>无法读取最新的节目单，仍保留之前的节目单。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideStatus.cpp" line="22"/>
        <source>The programme guide could not be read.</source>
        <translation>无法读取节目单。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideStatus.cpp" line="25"/>
        <source>The newest programme guide could not be stored; the one before it is kept.</source>
        <translation>无法保存最新的节目单，仍保留之前的节目单。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideStatus.cpp" line="26"/>
        <source>The programme guide could not be stored.</source>
        <translation>无法保存节目单。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideStatus.cpp" line="19"/>
        <location filename="../app/atv/guide/GuideStatus.cpp" line="23"/>
        <location filename="../app/atv/guide/GuideStatus.cpp" line="27"/>
        <source>It is tried again within the hour.</source>
        <translation>将在一小时内重试。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/GuideStatus.cpp" line="32"/>
        <source>%1 of %2 guide addresses could not be read.</source>
        <translation>%2 个节目单地址中有 %1 个无法读取。</translation>
    </message>
</context>
<context>
    <name>HomePageView</name>
    <message>
        <location filename="../app/home_page/HomePageView.qml" line="25"/>
        <source>TV</source>
        <translation>电视</translation>
    </message>
    <message>
        <location filename="../app/home_page/HomePageView.qml" line="33"/>
        <source>Movies</source>
        <translation>影院</translation>
    </message>
    <message>
        <location filename="../app/home_page/HomePageView.qml" line="39"/>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
</context>
<context>
    <name>HttpCall</name>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="57"/>
        <source>Connection timed out</source>
        <translation>连接超时</translation>
    </message>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="58"/>
        <source>Sending timed out</source>
        <translation>发送超时</translation>
    </message>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="59"/>
        <source>Receiving timed out</source>
        <translation>接收超时</translation>
    </message>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="60"/>
        <source>Answer timed out</source>
        <translation>应答超时</translation>
    </message>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="200"/>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="266"/>
        <source>Cannot save %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="173"/>
        <location filename="../app/platform/http/HttpCall.cpp" line="254"/>
        <source>The answer is too large</source>
        <translation>回复内容过大</translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <location filename="../app/platform/http/HttpClient.cpp" line="151"/>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>InstallDialog</name>
    <message>
        <location filename="../app/files/webdav/InstallDialog.cpp" line="90"/>
        <source>Install Success</source>
        <translation>安装成功</translation>
    </message>
</context>
<context>
    <name>InstallDialogView</name>
    <message>
        <location filename="../app/files/webdav/InstallDialogView.qml" line="36"/>
        <source>Download Complete, Install Now？</source>
        <translation>下载完成，现在安装？</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/InstallDialogView.qml" line="37"/>
        <source>Download Failed</source>
        <translation>下载失败</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/InstallDialogView.qml" line="39"/>
        <source>Apk detected, Do you want to download And install?</source>
        <translation>检测到安装包，是否下载并安装？</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/InstallDialogView.qml" line="77"/>
        <source>Downloading...</source>
        <translation>下载中，请稍后</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/InstallDialogView.qml" line="89"/>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/InstallDialogView.qml" line="99"/>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/InstallDialogView.qml" line="109"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>LiveTvPlayer</name>
    <message>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="147"/>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="161"/>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="374"/>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="379"/>
        <source>SwitchLine</source>
        <translation>切换源</translation>
    </message>
    <message>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="398"/>
        <source>%1 cannot be played</source>
        <translation>%1 无法播放</translation>
    </message>
    <message>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="118"/>
        <source>Favourites</source>
        <translation>收藏</translation>
    </message>
    <message>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="134"/>
        <source>The player could not be started</source>
        <translation>播放器无法启动</translation>
    </message>
    <message>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="136"/>
        <source>No channel list is loaded; choose one in the TV settings</source>
        <translation>尚未载入频道列表，请在电视设置中选择一个</translation>
    </message>
    <message>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="137"/>
        <source>The loaded channel list cannot be read; load it again in the TV settings</source>
        <translation>已载入的频道列表无法读取，请在电视设置中重新载入</translation>
    </message>
    <message>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="140"/>
        <source>The loaded channel list has no channels</source>
        <translation>已载入的频道列表中没有频道</translation>
    </message>
    <message>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="327"/>
        <source>No channel %1</source>
        <translation>没有频道 %1</translation>
    </message>
</context>
<context>
    <name>LocalFilesPage</name>
    <message>
        <location filename="../app/files/local/LocalFilesPage.cpp" line="74"/>
        <source>Not Support</source>
        <translation>Not Support</translation>
    </message>
    <message>
        <location filename="../app/files/local/LocalFilesPage.cpp" line="84"/>
        <source>Install Success</source>
        <translation>安装成功</translation>
    </message>
</context>
<context>
    <name>MediaServerAddPage</name>
    <message>
        <location filename="../app/media_server/MediaServerAddPage.cpp" line="40"/>
        <source>input</source>
        <translation>自定义，请输入</translation>
    </message>
    <message>
        <location filename="../app/media_server/MediaServerAddPage.cpp" line="45"/>
        <source>Example：192.168.0.122:8096 Or </source>
        <translation>示例：192.168.0.122:8096或</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <location filename="../app/atv/Menu.cpp" line="45"/>
        <source>SwitchLine</source>
        <translation>切换源</translation>
    </message>
    <message>
        <location filename="../app/atv/Menu.cpp" line="151"/>
        <source>Added to Favourites</source>
        <translation>已加入收藏</translation>
    </message>
    <message>
        <location filename="../app/atv/Menu.cpp" line="151"/>
        <source>Removed from Favourites</source>
        <translation>已移出收藏</translation>
    </message>
</context>
<context>
    <name>MenuView</name>
    <message>
        <location filename="../app/atv/MenuView.qml" line="231"/>
        <source>Right: the day&apos;s programmes</source>
        <translation>右键：当天节目</translation>
    </message>
</context>
<context>
    <name>MovieDetailPageView</name>
    <message>
        <location filename="../app/movies/MovieDetailPageView.qml" line="41"/>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <location filename="../app/movies/MovieDetailPageView.qml" line="49"/>
        <source>Favorites</source>
        <translation>收藏</translation>
    </message>
</context>
<context>
    <name>MovieHomePage</name>
    <message>
        <location filename="../app/movies/MovieHomePage.cpp" line="87"/>
        <source>Favorites</source>
        <translation>收藏</translation>
    </message>
    <message>
        <location filename="../app/movies/MovieHomePage.cpp" line="88"/>
        <source>Resume</source>
        <translation>最近观看</translation>
    </message>
    <message>
        <location filename="../app/movies/MovieHomePage.cpp" line="222"/>
        <source>Sort By Name</source>
        <translation>按名称排序</translation>
    </message>
    <message>
        <location filename="../app/movies/MovieHomePage.cpp" line="223"/>
        <source>Sort By Latest Add Date</source>
        <translation>按最新添加日期排序</translation>
    </message>
    <message>
        <location filename="../app/movies/MovieHomePage.cpp" line="224"/>
        <source>Sort By Latest Release Date</source>
        <translation>按最新发行日期排序</translation>
    </message>
</context>
<context>
    <name>MovieHomePageView</name>
    <message>
        <location filename="../app/movies/MovieHomePageView.qml" line="42"/>
        <source>SwitchLine</source>
        <translation>切换源</translation>
    </message>
    <message>
        <location filename="../app/movies/MovieHomePageView.qml" line="50"/>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <location filename="../app/movies/MovieHomePageView.qml" line="58"/>
        <source>Sort</source>
        <translation>排序</translation>
    </message>
</context>
<context>
    <name>MovieSearchPage</name>
    <message>
        <location filename="../app/movies/MovieSearchPage.cpp" line="38"/>
        <source>Input Keywords</source>
        <translation>请输入关键词</translation>
    </message>
</context>
<context>
    <name>MovieSearchPageView</name>
    <message>
        <location filename="../app/movies/MovieSearchPageView.qml" line="29"/>
        <source>Input Keywords</source>
        <translation>请输入关键词</translation>
    </message>
    <message>
        <location filename="../app/movies/MovieSearchPageView.qml" line="40"/>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <location filename="../app/movies/MovieSearchPageView.qml" line="46"/>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <location filename="../app/movies/MovieSearchPageView.qml" line="54"/>
        <source>Result：Null</source>
        <translation>搜索结果：无</translation>
    </message>
</context>
<context>
    <name>MoviesSettingPage</name>
    <message>
        <location filename="../app/setting/sources/MoviesSettingPage.cpp" line="13"/>
        <source>Movies</source>
        <translation>影院</translation>
    </message>
</context>
<context>
    <name>MusicSettingPage</name>
    <message>
        <location filename="../app/setting/sources/MusicSettingPage.cpp" line="13"/>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
</context>
<context>
    <name>NameEditPage</name>
    <message>
        <location filename="../app/components/NameEditPage.cpp" line="26"/>
        <source>Name Can No Be Null</source>
        <translation>名称不能为空</translation>
    </message>
</context>
<context>
    <name>NameEditPageView</name>
    <message>
        <location filename="../app/components/NameEditPageView.qml" line="14"/>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <location filename="../app/components/NameEditPageView.qml" line="27"/>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="../app/components/NameEditPageView.qml" line="28"/>
        <source>Nullable</source>
        <translation>选填</translation>
    </message>
    <message>
        <location filename="../app/components/NameEditPageView.qml" line="35"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>NowNextLine</name>
    <message>
        <location filename="../app/atv/guide/NowNextLine.qml" line="39"/>
        <source>Next</source>
        <translation>稍后</translation>
    </message>
</context>
<context>
    <name>OnScreenKeyboard</name>
    <message>
        <location filename="../app/platform/keyboard/OnScreenKeyboard.cpp" line="94"/>
        <source>Space</source>
        <translation>空格</translation>
    </message>
    <message>
        <location filename="../app/platform/keyboard/OnScreenKeyboard.cpp" line="102"/>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <location filename="../app/platform/keyboard/OnScreenKeyboard.cpp" line="104"/>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <location filename="../app/platform/keyboard/OnScreenKeyboard.cpp" line="104"/>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <location filename="../app/platform/keyboard/OnScreenKeyboard.cpp" line="106"/>
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>PeopleSection</name>
    <message>
        <location filename="../app/movies/PeopleSection.qml" line="12"/>
        <source>Actors</source>
        <translation>演员</translation>
    </message>
</context>
<context>
    <name>PhotoSwiperView</name>
    <message>
        <location filename="../app/files/photo/PhotoSwiperView.qml" line="89"/>
        <source>This picture cannot be shown</source>
        <translation>无法显示这张图片</translation>
    </message>
</context>
<context>
    <name>PlaybackPresenter</name>
    <message>
        <location filename="../app/playback/PlaybackPresenter.cpp" line="293"/>
        <source>No subtitles</source>
        <translation>没有字幕</translation>
    </message>
    <message>
        <location filename="../app/playback/PlaybackPresenter.cpp" line="300"/>
        <source>Subtitles off</source>
        <translation>字幕已关闭</translation>
    </message>
    <message>
        <location filename="../app/playback/PlaybackPresenter.cpp" line="305"/>
        <source>Subtitles: %1</source>
        <translation>字幕：%1</translation>
    </message>
</context>
<context>
    <name>PlayerMenu</name>
    <message>
        <location filename="../app/files/players/PlayerMenu.cpp" line="8"/>
        <source>Default</source>
        <translation>默认</translation>
    </message>
</context>
<context>
    <name>ProgrammeDayPage</name>
    <message>
        <location filename="../app/atv/guide/ProgrammeDayPage.cpp" line="47"/>
        <source>Today, %1</source>
        <translation>今天，%1</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/ProgrammeDayPage.cpp" line="48"/>
        <source>Tomorrow, %1</source>
        <translation>明天，%1</translation>
    </message>
</context>
<context>
    <name>ProgrammeDayPageView</name>
    <message>
        <location filename="../app/atv/guide/ProgrammeDayPageView.qml" line="69"/>
        <source>The guide has no programmes for this day.</source>
        <translation>节目单中没有这一天的节目。</translation>
    </message>
    <message>
        <location filename="../app/atv/guide/ProgrammeDayPageView.qml" line="98"/>
        <source>On now</source>
        <translation>正在播出</translation>
    </message>
</context>
<context>
    <name>QuickConnect</name>
    <message>
        <location filename="../app/media_server/QuickConnect.cpp" line="135"/>
        <location filename="../app/media_server/QuickConnect.cpp" line="164"/>
        <location filename="../app/media_server/QuickConnectPage.cpp" line="37"/>
        <source>This server does not take sign-in codes</source>
        <translation>此服务器不接受登录代码</translation>
    </message>
</context>
<context>
    <name>QuickConnectPage</name>
    <message>
        <location filename="../app/media_server/QuickConnectPage.cpp" line="38"/>
        <source>Signing in…</source>
        <translation>正在登录…</translation>
    </message>
    <message>
        <location filename="../app/media_server/QuickConnectPage.cpp" line="41"/>
        <source>On a device signed in to this server, open Quick Connect and enter this code</source>
        <translation>在已登录此服务器的设备上打开快速连接，输入此代码</translation>
    </message>
    <message>
        <location filename="../app/media_server/QuickConnectPage.cpp" line="45"/>
        <source>Getting a code…</source>
        <translation>正在获取代码…</translation>
    </message>
</context>
<context>
    <name>QuickConnectPageView</name>
    <message>
        <location filename="../app/media_server/QuickConnectPageView.qml" line="13"/>
        <source>Sign in with a code</source>
        <translation>使用代码登录</translation>
    </message>
    <message>
        <location filename="../app/media_server/QuickConnectPageView.qml" line="42"/>
        <source>Try Again</source>
        <translation>重试</translation>
    </message>
    <message>
        <location filename="../app/media_server/QuickConnectPageView.qml" line="52"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>RenameDeleteDialog</name>
    <message>
        <location filename="../app/common/StoredFolderList.cpp" line="91"/>
        <location filename="../app/components/RenameDeleteDialog.cpp" line="10"/>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <location filename="../app/common/StoredFolderList.cpp" line="93"/>
        <location filename="../app/components/RenameDeleteDialog.cpp" line="11"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>SeriesDetailPageView</name>
    <message>
        <location filename="../app/movies/SeriesDetailPageView.qml" line="49"/>
        <source>Favorites</source>
        <translation>收藏</translation>
    </message>
</context>
<context>
    <name>ServerFailure</name>
    <message>
        <location filename="../app/media_server/ServerFailure.cpp" line="20"/>
        <source>The server&apos;s answer could not be read</source>
        <translation>无法读取服务器的回复</translation>
    </message>
    <message>
        <location filename="../app/media_server/ServerFailure.cpp" line="49"/>
        <source>Cannot Reach The Server</source>
        <translation>无法连接服务器</translation>
    </message>
    <message>
        <location filename="../app/media_server/ServerFailure.cpp" line="50"/>
        <source>Wrong User Name Or Password</source>
        <translation>用户名或密码错误</translation>
    </message>
    <message>
        <location filename="../app/media_server/ServerFailure.cpp" line="51"/>
        <source>Not A Media Server At This Address</source>
        <translation>此地址不是媒体服务器</translation>
    </message>
    <message>
        <location filename="../app/media_server/ServerFailure.cpp" line="52"/>
        <source>The Server Took Too Long</source>
        <translation>服务器响应超时</translation>
    </message>
    <message>
        <location filename="../app/media_server/ServerFailure.cpp" line="55"/>
        <source>The server did not accept the sign-in; try again later</source>
        <translation>服务器未接受登录；请稍后再试</translation>
    </message>
</context>
<context>
    <name>ServerFinder</name>
    <message>
        <location filename="../app/media_server/ServerFinder.qml" line="18"/>
        <source>Servers On This Network</source>
        <translation>本网络上的服务器</translation>
    </message>
    <message>
        <location filename="../app/media_server/ServerFinder.qml" line="19"/>
        <source>Looking for servers on this network…</source>
        <translation>正在查找本网络上的服务器…</translation>
    </message>
    <message>
        <location filename="../app/media_server/ServerFinder.qml" line="50"/>
        <source>Sign in with a code</source>
        <translation>使用代码登录</translation>
    </message>
</context>
<context>
    <name>ServerForm</name>
    <message>
        <location filename="../app/components/ServerForm.qml" line="26"/>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="../app/components/ServerForm.qml" line="34"/>
        <source>Url</source>
        <translation>网络地址</translation>
    </message>
    <message>
        <location filename="../app/components/ServerForm.qml" line="65"/>
        <source>UserName</source>
        <translation>用户名</translation>
    </message>
    <message>
        <location filename="../app/components/ServerForm.qml" line="66"/>
        <location filename="../app/components/ServerForm.qml" line="74"/>
        <source>input</source>
        <translation>请输入</translation>
    </message>
    <message>
        <location filename="../app/components/ServerForm.qml" line="73"/>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <location filename="../app/components/ServerForm.qml" line="82"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>ServerFormPage</name>
    <message>
        <location filename="../app/components/ServerFormPage.cpp" line="37"/>
        <source>Url Can Not Be Null</source>
        <translation>网络地址不能为空</translation>
    </message>
    <message>
        <location filename="../app/components/ServerFormPage.cpp" line="41"/>
        <source>UserName Can Not Be Null</source>
        <translation>用户名不能为空</translation>
    </message>
    <message>
        <location filename="../app/components/ServerFormPage.cpp" line="45"/>
        <source>Password Can Not Be Null</source>
        <translation>密码不能为空</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <location filename="../app/setting/SettingsPage.cpp" line="31"/>
        <source>The privacy page could not be opened: no web browser answered. It is at %1</source>
        <translation>无法打开隐私政策页面：没有可用的网页浏览器。页面地址是 %1</translation>
    </message>
</context>
<context>
    <name>SettingsPageView</name>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="12"/>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="23"/>
        <source>Privacy</source>
        <translation>隐私</translation>
    </message>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="38"/>
        <source>TV remote and power (HDMI-CEC)</source>
        <translation>电视遥控与电源 (HDMI-CEC)</translation>
    </message>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="39"/>
        <location filename="../app/setting/SettingsPageView.qml" line="45"/>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="39"/>
        <location filename="../app/setting/SettingsPageView.qml" line="45"/>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="44"/>
        <source>Turn the TV off on quit</source>
        <translation>退出时关闭电视</translation>
    </message>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="33"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="28"/>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
</context>
<context>
    <name>SourceSettingPage</name>
    <message>
        <location filename="../app/setting/sources/SourceSettingPage.cpp" line="60"/>
        <source>Local Folder</source>
        <translation>本地文件夹</translation>
    </message>
    <message>
        <location filename="../app/setting/sources/SourceSettingPage.cpp" line="219"/>
        <source>Error, Folder Not Exist</source>
        <translation>文件夹不存在</translation>
    </message>
</context>
<context>
    <name>SourceSettingPageView</name>
    <message>
        <location filename="../app/setting/sources/SourceSettingPageView.qml" line="14"/>
        <source>Add Media</source>
        <translation>添加媒体源</translation>
    </message>
</context>
<context>
    <name>StoredFolderList</name>
    <message>
        <location filename="../app/common/StoredFolderList.cpp" line="95"/>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
</context>
<context>
    <name>SwitchSourceButton</name>
    <message>
        <location filename="../app/files/SwitchSourceButton.qml" line="9"/>
        <source>SwitchLine</source>
        <translation>切换源</translation>
    </message>
</context>
<context>
    <name>TitleDetailPage</name>
    <message>
        <location filename="../app/movies/TitleDetailPage.cpp" line="92"/>
        <source>Play from the beginning</source>
        <translation>从头播放</translation>
    </message>
    <message>
        <location filename="../app/movies/TitleDetailPage.cpp" line="93"/>
        <source>Play From %1</source>
        <translation>从 %1 播放</translation>
    </message>
</context>
<context>
    <name>TitleFacts</name>
    <message>
        <location filename="../app/movies/TitleFacts.qml" line="32"/>
        <source>Release</source>
        <translation>上映</translation>
    </message>
    <message>
        <location filename="../app/movies/TitleFacts.qml" line="33"/>
        <source>Area</source>
        <translation>地区</translation>
    </message>
    <message>
        <location filename="../app/movies/TitleFacts.qml" line="34"/>
        <source>Genres</source>
        <translation>类型</translation>
    </message>
    <message>
        <location filename="../app/movies/TitleFacts.qml" line="35"/>
        <source>Director</source>
        <translation>导演</translation>
    </message>
    <message>
        <location filename="../app/movies/TitleFacts.qml" line="36"/>
        <source>Main Actors</source>
        <translation>主演</translation>
    </message>
    <message>
        <location filename="../app/movies/TitleFacts.qml" line="39"/>
        <source>Intro</source>
        <translation>剧情</translation>
    </message>
</context>
<context>
    <name>TvSettingPage</name>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="210"/>
        <source>1 channel skipped</source>
        <translation>已跳过 1 个频道</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="210"/>
        <source>%1 channels skipped</source>
        <translation>已跳过 %1 个频道</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="54"/>
        <source>Guide for %1 of %2 channels (%3 %)</source>
        <translation>节目单覆盖 %2 个频道中的 %1 个（%3 %）</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="99"/>
        <source>Limit 50</source>
        <translation>最多添加50个</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="194"/>
        <location filename="../app/atv/TvSettingPage.cpp" line="195"/>
        <source>Get Channels Faild</source>
        <translation>获取频道失败</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="189"/>
        <source>File Content Null</source>
        <translation>文件内容为空</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="191"/>
        <source>The list&apos;s file is gone or cannot be read; add the list again from its file</source>
        <translation>列表文件已不存在或无法读取，请从文件重新添加列表</translation>
    </message>
</context>
<context>
    <name>TvSettingPageView</name>
    <message>
        <location filename="../app/atv/TvSettingPageView.qml" line="30"/>
        <source>TV</source>
        <translation>电视</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPageView.qml" line="46"/>
        <source>Add PlayList</source>
        <translation>添加直播源</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPageView.qml" line="85"/>
        <source>In Use</source>
        <translation>使用中</translation>
    </message>
</context>
<context>
    <name>UpdateDialogView</name>
    <message>
        <location filename="../app/vendor/UpdateDialogView.qml" line="15"/>
        <source>Tandrel has released a new version. Download And install now?</source>
        <translation>Tandrel检测到新版本，是否下载并安装？</translation>
    </message>
    <message>
        <location filename="../app/vendor/UpdateDialogView.qml" line="25"/>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <location filename="../app/vendor/UpdateDialogView.qml" line="33"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>WebdavAddPage</name>
    <message>
        <location filename="../app/files/webdav/WebdavAddPage.cpp" line="45"/>
        <source>Nullable</source>
        <translation>选填</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/WebdavAddPage.cpp" line="50"/>
        <source>Example：192.168.0.122:5005 Or </source>
        <translation>示例：192.168.0.122:5005或</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/WebdavAddPage.cpp" line="80"/>
        <source>Connect Failed</source>
        <translation>连接失败</translation>
    </message>
</context>
<context>
    <name>WebdavListPage</name>
    <message>
        <location filename="../app/files/webdav/WebdavListPage.cpp" line="55"/>
        <source>Limit 50</source>
        <translation>最多添加50个</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/WebdavListPage.cpp" line="88"/>
        <source>Connect Failed</source>
        <translation>连接失败</translation>
    </message>
</context>
<context>
    <name>WebdavListPageView</name>
    <message>
        <location filename="../app/files/webdav/WebdavListPageView.qml" line="13"/>
        <source>Add Webdav Server</source>
        <translation>添加WebdavServer</translation>
    </message>
</context>
<context>
    <name>WebdavRefusal</name>
    <message>
        <location filename="../app/files/webdav/WebdavRefusal.cpp" line="17"/>
        <source>Wrong user name or password</source>
        <translation>用户名或密码错误</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/WebdavRefusal.cpp" line="27"/>
        <source>Edit Server</source>
        <translation>编辑服务器</translation>
    </message>
</context>
<context>
    <name>WebdavSelectFolderPage</name>
    <message>
        <location filename="../app/files/webdav/WebdavSelectFolderPage.cpp" line="49"/>
        <source>Connection Error</source>
        <translation>Connection Error</translation>
    </message>
</context>
<context>
    <name>WebdavSelectFolderPageView</name>
    <message>
        <location filename="../app/files/webdav/WebdavSelectFolderPageView.qml" line="44"/>
        <source>Select Root</source>
        <translation>选择根目录</translation>
    </message>
    <message>
        <location filename="../app/files/webdav/WebdavSelectFolderPageView.qml" line="55"/>
        <source>Select Folder</source>
        <translation>选择文件夹</translation>
    </message>
</context>
<context>
    <name>WindowPanel</name>
    <message>
        <location filename="../app/components/WindowPanel.cpp" line="54"/>
        <source>Minimise Tandrel? Only the TV's remote (HDMI-CEC), an IR remote or a game pad can bring the window back; keyboard keys cannot.</source>
        <translation>要最小化 Tandrel 吗？只有电视遥控器（HDMI-CEC）、红外遥控器或游戏手柄能把窗口调回来；键盘按键不能。</translation>
    </message>
    <message>
        <location filename="../app/components/WindowPanel.cpp" line="54"/>
        <source>Minimise</source>
        <translation>最小化</translation>
    </message>
    <message>
        <location filename="../app/components/WindowPanel.cpp" line="60"/>
        <source>Quit Tandrel?</source>
        <translation>要退出 Tandrel 吗？</translation>
    </message>
    <message>
        <location filename="../app/components/WindowPanel.cpp" line="60"/>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>WindowPanelView</name>
    <message>
        <location filename="../app/components/WindowPanelView.qml" line="22"/>
        <source>Leave full screen</source>
        <translation>退出全屏</translation>
    </message>
    <message>
        <location filename="../app/components/WindowPanelView.qml" line="22"/>
        <source>Full screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <location filename="../app/components/WindowPanelView.qml" line="28"/>
        <source>Always on top</source>
        <translation>窗口置顶</translation>
    </message>
    <message>
        <location filename="../app/components/WindowPanelView.qml" line="43"/>
        <source>Minimise</source>
        <translation>最小化</translation>
    </message>
    <message>
        <location filename="../app/components/WindowPanelView.qml" line="48"/>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
</TS>
