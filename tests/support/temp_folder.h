#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh temporary folder for a test, removed afterwards.
class TempFolder
{
public:
    TempFolder() { EXPECT_TRUE(m_dir.isValid()); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
