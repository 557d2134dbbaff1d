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
</TS>
