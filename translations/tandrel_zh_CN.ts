<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AppNavigator</name>
    <message>
        <location filename="../app/common/AppNavigator.cpp" line="38"/>
        <source>This section is not available yet</source>
        <translation>该功能暂未开放</translation>
    </message>
</context>
<context>
    <name>ChannelListAddPage</name>
    <message>
        <location filename="../app/atv/ChannelListAddPage.cpp" line="66"/>
        <location filename="../app/atv/ChannelListAddPage.cpp" line="108"/>
        <source>Name Can No Be Null</source>
        <translation>名称不能为空</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPage.cpp" line="70"/>
        <source>Url Can Not Be Null</source>
        <translation>网络地址不能为空</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPage.cpp" line="95"/>
        <source>Get Channels Faild</source>
        <translation>获取频道失败</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPage.cpp" line="129"/>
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
        <location filename="../app/atv/ChannelListAddPageView.qml" line="28"/>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="29"/>
        <source>input</source>
        <translation>自定义，请输入</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="36"/>
        <source>Url</source>
        <translation>网络地址</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="37"/>
        <source>input,m3u/txt</source>
        <translation>请输入,m3u/txt</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="44"/>
        <source>Done</source>
        <translation>确定</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="50"/>
        <source>Or</source>
        <translation>或</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListAddPageView.qml" line="57"/>
        <source>Add From File(m3u/txt)</source>
        <translation>导入文件(m3u/txt)</translation>
    </message>
</context>
<context>
    <name>ChannelListFetcher</name>
    <message>
        <location filename="../app/atv/ChannelListFetcher.cpp" line="33"/>
        <source>Network Error</source>
        <translation>网络错误</translation>
    </message>
    <message>
        <source>File Content Error</source>
        <translation>文件内容不正确</translation>
    </message>
</context>
<context>
    <name>ChannelListFileImport</name>
    <message>
        <location filename="../app/atv/ChannelListFileImport.cpp" line="64"/>
        <source>File Size Too Large</source>
        <translation>文件过大</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListFileImport.cpp" line="65"/>
        <source>File Content Null</source>
        <translation>文件内容为空</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListFileImport.cpp" line="66"/>
        <source>File Content Error</source>
        <translation>文件内容不正确</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListFileImport.cpp" line="67"/>
        <source>Get Channels Faild</source>
        <translation>获取频道失败</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListFileImport.cpp" line="69"/>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>ChannelListReloadDialogView</name>
    <message>
        <location filename="../app/atv/ChannelListReloadDialogView.qml" line="10"/>
        <source>Detected that the current live streaming source has been updated, do you want to reload it?</source>
        <translation>检测到当前直播源已更新，是否重新加载？</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListReloadDialogView.qml" line="20"/>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListReloadDialogView.qml" line="28"/>
        <source>No</source>
        <translation>否</translation>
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
        <location filename="../app/home_page/HomePageView.qml" line="31"/>
        <source>Movies</source>
        <translation>影院</translation>
    </message>
    <message>
        <location filename="../app/home_page/HomePageView.qml" line="37"/>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
</context>
<context>
    <name>HttpCall</name>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="51"/>
        <source>Connection timed out</source>
        <translation>连接超时</translation>
    </message>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="52"/>
        <source>Sending timed out</source>
        <translation>发送超时</translation>
    </message>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="53"/>
        <source>Receiving timed out</source>
        <translation>接收超时</translation>
    </message>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="139"/>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <location filename="../app/platform/http/HttpCall.cpp" line="186"/>
        <source>Cannot save %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <location filename="../app/platform/http/HttpClient.cpp" line="140"/>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>LiveTvPlayer</name>
    <message>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="102"/>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="211"/>
        <location filename="../app/atv/LiveTvPlayer.cpp" line="216"/>
        <source>SwitchLine</source>
        <translation>切换源</translation>
    </message>
</context>
<context>
    <name>LocalFilesPage</name>
    <message>
        <location filename="../app/files/local/LocalFilesPage.cpp" line="1"/>
        <source>Connection Error</source>
        <translation>Connection Error</translation>
    </message>
    <message>
        <location filename="../app/files/local/LocalFilesPage.cpp" line="1"/>
        <source>Not Support</source>
        <translation>Not Support</translation>
    </message>
    <message>
        <location filename="../app/files/local/LocalFilesPage.cpp" line="1"/>
        <source>Install Success</source>
        <translation>安装成功</translation>
    </message>
</context>
<context>
    <name>LocalFilesPageView</name>
    <message>
        <location filename="../app/files/local/LocalFilesPageView.qml" line="1"/>
        <source>folder is empty</source>
        <translation>folder is empty</translation>
    </message>
</context>
<context>
    <name>MoviesSettingPage</name>
    <message>
        <location filename="../app/setting/sources/MoviesSettingPage.cpp" line="1"/>
        <source>Movies</source>
        <translation>影院</translation>
    </message>
</context>
<context>
    <name>MusicSettingPage</name>
    <message>
        <location filename="../app/setting/sources/MusicSettingPage.cpp" line="1"/>
        <source>Music</source>
        <translation>音乐</translation>
    </message>
</context>
<context>
    <name>NameEditPage</name>
    <message>
        <location filename="../app/components/NameEditPage.cpp" line="25"/>
        <source>Name Can No Be Null</source>
        <translation>名称不能为空</translation>
    </message>
</context>
<context>
    <name>NameEditPageView</name>
    <message>
        <location filename="../app/components/NameEditPageView.qml" line="13"/>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <location filename="../app/components/NameEditPageView.qml" line="29"/>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="../app/components/NameEditPageView.qml" line="30"/>
        <source>Nullable</source>
        <translation>选填</translation>
    </message>
    <message>
        <location filename="../app/components/NameEditPageView.qml" line="37"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>RenameDeleteDialog</name>
    <message>
        <location filename="../app/components/RenameDeleteDialog.cpp" line="39"/>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <location filename="../app/components/RenameDeleteDialog.cpp" line="47"/>
        <source>Delete</source>
        <translation>删除</translation>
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
    <name>SettingsPageView</name>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="12"/>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="26"/>
        <source>Privacy</source>
        <translation>隐私</translation>
    </message>
    <message>
        <location filename="../app/setting/SettingsPageView.qml" line="31"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
</context>
<context>
    <name>SourceSettingPage</name>
    <message>
        <location filename="../app/setting/sources/SourceSettingPage.cpp" line="1"/>
        <source>Local Folder</source>
        <translation>本地文件夹</translation>
    </message>
    <message>
        <location filename="../app/setting/sources/SourceSettingPage.cpp" line="1"/>
        <source>Error, Folder Not Exist</source>
        <translation>文件夹不存在</translation>
    </message>
</context>
<context>
    <name>SourceSettingPageView</name>
    <message>
        <location filename="../app/setting/sources/SourceSettingPageView.qml" line="1"/>
        <source>Add Media</source>
        <translation>添加媒体源</translation>
    </message>
</context>
<context>
    <name>SwitchSourceButton</name>
    <message>
        <location filename="../app/files/SwitchSourceButton.qml" line="1"/>
        <source>SwitchLine</source>
        <translation>切换源</translation>
    </message>
</context>
<context>
    <name>TvSettingPage</name>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="113"/>
        <source>Limit 50</source>
        <translation>最多添加50个</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="205"/>
        <source>Network Error</source>
        <translation>网络错误</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="205"/>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <location filename="../app/atv/TvSettingPage.cpp" line="237"/>
        <source>Get Channels Faild</source>
        <translation>获取频道失败</translation>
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
        <location filename="../app/atv/TvSettingPageView.qml" line="72"/>
        <source>Add PlayList</source>
        <translation>添加直播源</translation>
    </message>
</context>
<context>
    <name>FileVideoPlayer</name>
    <message>
        <source>Episodes</source>
        <translation>选集</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>清晰度</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>倍速</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Audios</source>
        <translation>音轨</translation>
    </message>
    <message>
        <source>PassThrough</source>
        <translation>直通</translation>
    </message>
</context>
<context>
    <name>PlayerMenu</name>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
</context>
<context>
    <name>AudioPlayer</name>
    <message>
        <source>List</source>
        <comment>song list menu</comment>
        <translation>选歌</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>循环</translation>
    </message>
    <message>
        <source>List</source>
        <comment>loop mode</comment>
        <translation>歌单循环</translation>
    </message>
    <message>
        <source>Single</source>
        <comment>loop mode</comment>
        <translation>单曲循环</translation>
    </message>
</context>
</TS>
