/*
 * Constructs the plain grid cell, adding nothing to KKTemplateView.
 */
#include "Collection/KKCollectionViewCell.h"

KKCollectionViewCell::KKCollectionViewCell(QWidget *parent)
    : KKTemplateView(parent)
{
}
