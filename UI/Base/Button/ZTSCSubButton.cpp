/*
 * Stores the index given at construction; nothing ever changes it.
 */
#include "Base/Button/ZTSCSubButton.h"

ZTSCSubButton::ZTSCSubButton(int tag, QWidget *parent)
    : ZTButton(parent)
    , m_tag(tag)
{
}
