#pragma once
#include <QComboBox>
#include <cstdint>

// A colour picker: the sixteen pure colours as swatches (no names) and, as
// the last entry, a user colour (black at first). Choosing the last entry
// opens the colour dialog; a confirmed colour becomes the user colour, a
// cancelled dialog leaves the entry selected with its previous colour.
// Colours are 0x00BBGGRR values.
class ToColorCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ToColorCombo(QWidget* parent = nullptr);

    std::uint32_t Colour() const;
    // Selects the pure colour, or makes any other colour the user colour.
    void SetColour(std::uint32_t bgr);
    std::uint32_t UserColour() const { return userColour_; }
    // Sets the user colour and selects its entry.
    void SetUserColour(std::uint32_t bgr);
    int UserEntry() const { return count() - 1; }

private:
    void Activated(int index);
    void Paint(int index, std::uint32_t bgr);

    std::uint32_t userColour_ = 0;
};
