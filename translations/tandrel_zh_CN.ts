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
    <name>ChannelListActionDialogView</name>
    <message>
        <location filename="../app/atv/ChannelListActionDialogView.qml" line="39"/>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListActionDialogView.qml" line="47"/>
        <source>Delete</source>
        <translation>删除</translation>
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
    <name>ChannelListEditPage</name>
    <message>
        <location filename="../app/atv/ChannelListEditPage.cpp" line="25"/>
        <source>Name Can No Be Null</source>
        <translation>名称不能为空</translation>
    </message>
</context>
<context>
    <name>ChannelListEditPageView</name>
    <message>
        <location filename="../app/atv/ChannelListEditPageView.qml" line="13"/>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListEditPageView.qml" line="29"/>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListEditPageView.qml" line="30"/>
        <source>Nullable</source>
        <translation>选填</translation>
    </message>
    <message>
        <location filename="../app/atv/ChannelListEditPageView.qml" line="37"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>ChannelListFetcher</name>
    <message>
        <location filename="../app/atv/ChannelListFetcher.cpp" line="33"/>
        <source>Network Error</source>
        <translation>网络错误</translation>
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
</TS>
