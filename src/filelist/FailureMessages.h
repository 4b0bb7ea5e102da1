#pragma once

#include <QString>

// A failure number as the messages write it: a leading space when it is not negative.
QString failureNumberText(int number);

// Whether the failure means the medium is away (68, 71, 76).
bool isMediaNotReady(int number);

// "Error # 71  Media Not Ready", "Error # 6".
QString errorMessage(int number);

// "書き込みできません (Error # 70)", for a title file that cannot be written.
QString cannotWriteMessage(int number);
