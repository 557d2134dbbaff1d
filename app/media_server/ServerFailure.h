#pragma once
#include <QCoreApplication>
#include <QString>

struct HttpResponse;

// The words for a failed server request: the transport's own description, the status the
// server answered, or an answer that could not be read.
class ServerFailure
{
    Q_DECLARE_TR_FUNCTIONS(ServerFailure)
public:
    static QString describe(const HttpResponse &response);
    static QString unreadable();
};
