#pragma once

#include "core/PanelInicioSesion.h"

class QLineEdit;

namespace core
{

// The backup-copy panel `mAccesoR_Frame`: the backup file to sign in on,
// picked through the file dialog or remembered from the last time.
class PanelRespaldo : public PanelInicioSesion
{
    Q_OBJECT

public:
    explicit PanelRespaldo(QWidget *padre);

    // Shows the file's name, keeps its full path (tag and tooltip); "" clears.
    void ponerArchivo(const QString &ruta);
    // The full path picked, "" when none.
    QString archivo() const;

    // "...": the file dialog; a cancelled dialog keeps the file shown.
    void elegirArchivo();
    // The eraser: forgets the remembered backup and clears the box.
    void quitarArchivo();

Q_SIGNALS:
    // "Continuar con inicio de sesión" was pressed.
    void continuar();

private:
    BordeCampo *m_bordeArchivo;
    QLineEdit *m_archivo;
};

} // namespace core
