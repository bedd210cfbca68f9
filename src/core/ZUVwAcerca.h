#pragma once

#include "core/VentanaSecundaria.h"

#include <QUrl>

class QLabel;

namespace core
{

// The about window: the program's description, the family's brand line, the
// legal and rights notices and the running version, with links to the
// maker's pages.
class ZUVwAcerca : public VentanaSecundaria
{
    Q_OBJECT

public:
    explicit ZUVwAcerca(QWidget *padre = nullptr);
    // Makes it the launcher's window code 2; called once at start-up.
    static void registrar();

    // "Quorvanta ZUV-KX <major.minor.revision>.<ddmmyyyy of the program file>",
    // or "" when the program file cannot be found.
    static QString textoVersion(const QString &programa);
    // The maker's and the product's web hosts (https, from the settings).
    static QUrl sitioFabricante();
    static QUrl sitioProducto();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The three links: the logo, ". . ." and the brand line.
    QLabel *m_logo = nullptr;
    QLabel *m_pasion = nullptr;
    QLabel *m_marca = nullptr;
};

} // namespace core
