/*
 * Passes platform requests on to static calls of device::MainActivity, or of device::GLSurfaceView
 * for the touch delay, and hands results back unchanged. No state is kept here. Arguments go
 * through as given except where the Java side takes another form: a widened id, a decimal text or
 * a full path. The mail and Facebook operations have empty bodies, so a caller gets no sign that
 * nothing was sent.
 */
#include "core/ObjCMyStd.h"

#include "device/JavaFacade.h"
#include "engine/FileUtils.h"

void ObjCMyStd::openURL(const std::string& url)
{
    device::MainActivity::openURL(url);
}

std::string ObjCMyStd::createUserAgent(std::uint32_t ownId)
{
    // Widening to signed 64 bits keeps ids from 2^31 up positive: 3000000000 arrives as itself,
    // where a signed 32-bit cast would make it -1294967296.
    return device::MainActivity::createUserAgent(static_cast<std::int64_t>(ownId));
}

std::string ObjCMyStd::getAppVersion()
{
    return device::MainActivity::getAppVersion();
}

std::string ObjCMyStd::getAppViewVersion()
{
    return getAppVersion();
}

std::string ObjCMyStd::getPushRegID()
{
    return device::MainActivity::getPushRegID();
}

void ObjCMyStd::clipboardCopy(const std::string& text)
{
    device::MainActivity::clipboardCopy(text);
}

bool ObjCMyStd::isTwitterInstalled()
{
    return device::MainActivity::isTwitterInstalled();
}

void ObjCMyStd::sendTwitterText(const std::string& text)
{
    device::MainActivity::sendTwitterText(text);
}

void ObjCMyStd::sendTwitterTextWeb(const std::string& text)
{
    device::MainActivity::sendTwitterTextWeb(text);
}

bool ObjCMyStd::isLineInstalled()
{
    return device::MainActivity::isLineInstalled();
}

void ObjCMyStd::sendLineText(const std::string& text)
{
    device::MainActivity::sendLineText(text);
}

void ObjCMyStd::makeAlertDioalg(const std::string& title, const std::string& message)
{
    device::MainActivity::makeAlertDialog(title, message);
}

void ObjCMyStd::setLocalNotification(
    std::int32_t delaySeconds, const std::string& message, const std::string& /*unusedText*/, std::int32_t id)
{
    device::MainActivity::setStatusNotification(delaySeconds, message, id);
}

void ObjCMyStd::cancelLocalNotification(std::int32_t id)
{
    device::MainActivity::cancelStatusNotification(id);
}

void ObjCMyStd::makeDirectory(const std::string& path)
{
    // The two texts are joined with no separator added, so one must come from the end of the
    // writable path or the start of path.
    device::MainActivity::makeDirectory(engine::FileUtils::getInstance()->getWritablePath() + path);
}

void ObjCMyStd::setTapjoyUserId(std::uint32_t ownId)
{
    device::MainActivity::setTapjoyUserId(std::to_string(ownId));
}

std::string ObjCMyStd::encryptString(const std::string& text)
{
    return device::MainActivity::encryptString(text);
}

void ObjCMyStd::reportLTV1()
{
    device::MainActivity::reportLTV1();
}

void ObjCMyStd::setTouchDelay(std::int32_t delay)
{
    device::GLSurfaceView::setClickDelay(delay);
}

void ObjCMyStd::openMail(const std::string&, const std::string&, const std::string&)
{
}

void ObjCMyStd::loginFacebook()
{
}

void ObjCMyStd::sendFacebookText(const std::string&)
{
}

void ObjCMyStd::sendFacebookDialog(const std::string&, const std::string&)
{
}

void ObjCMyStd::sendFacebookDialogWithDescription(const std::string&, const std::string&, const std::string&)
{
}
