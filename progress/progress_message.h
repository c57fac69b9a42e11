#pragma once

class ProgressStore;
class QWidget;

// Shows the progress store's message, if it has one, in a message box (object name
// "ProgressMessage") with the program's title and Ok; the store gives each message once. A null
// store shows nothing.
void showProgressMessage(QWidget *owner, ProgressStore *store);
