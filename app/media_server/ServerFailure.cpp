#include "media_server/ServerFailure.h"

#include "platform/http/HttpResponse.h"

QString ServerFailure::describe(const HttpResponse &response)
{
    if (!response.errorText.isEmpty())
        return response.errorText;
    if (!response.isSuccess())
        return tr("The server answered %1").arg(response.status);
    return unreadable();
}

QString ServerFailure::unreadable()
{
    return tr("The server's answer could not be read");
}
