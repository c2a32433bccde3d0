#include "login/requests/LoginUsualWait.h"

void LoginUsualWait::onErrorLoginUsual(const std::int16_t& code, LoginUsualSection)
{
    if (m_error)
        m_error(code);
}

void LoginUsualWait::onFinishedLoginUsual()
{
    if (m_success)
        m_success();
}

void LoginUsualWait::onUpdateLoginUsualPercentage(float fraction, const std::string& label)
{
    setPercentage(fraction, label);
}
