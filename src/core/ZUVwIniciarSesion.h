#pragma once

#include "ui/Colores.h"
#include "ui/Plataforma.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The sign-in window: the program's start-up road. It builds the connection
// strings, tests the main store, signs an account in (typed, remembered, from
// the command line or on a backup copy), runs the loading road that shows the
// main window, and is then closed. Three panels take turns on its right side:
// accounts, connection failure and backup copy.
class ZUVwIniciarSesion : public QWidget
{
    Q_OBJECT

public:
    explicit ZUVwIniciarSesion(QWidget *parent = nullptr);

    // The start-up road for the command line that remains after the program's
    // own options.
    void iniciar(const QString &lineaComando);

    bool funConexionProbar(const QString &cadena);
    bool funProcesoIngresar();
    void proIngresoMostrarCuentas();
    bool funIniciarSesion(bool automatico, const QString &nombre, const QString &contrasena,
                          bool activo);
    void proMostrarInfo_Contrasena(const QString &nombre);
    void proAccesoRespaldoMostrar();

    int ingresoModo() const { return ZUVLCvIngresoModo; }
    int ingresoIntentos() const { return ZUVLCvIngresoIntentos; }
    bool conexionRespaldo() const { return ZUVLCvConexionRespaldo; }
    QString estado() const;

Q_SIGNALS:
    // Every status text, as it is painted.
    void estadoCambiado(const QString &texto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void construir();
    void construirCuentas();
    void construirConexionError();
    void construirRespaldo();
    QPushButton *botonSalir(QWidget *panel, int indice);

    void proEstado(const QString &texto);
    void mostrarPanel(QFrame *panel);
    void mensaje(ui::IconoMensaje icono, const QString &texto);
    void fallar(const QString &primeraFrase);
    bool teclaPrevia(QKeyEvent *evento);
    void alternarModo(bool control);
    void marcar(QFrame *borde, ui::ColorVB color);

    void proIngresoLineaComando(const QString &cuenta);
    void seleccionarCuenta(const QString &nombre, bool recordada);
    void botonIniciarSesion();
    bool caminoCarga(const QString &cuenta);
    void fallaCarga(int numero, const QString &descripcion, const QString &fuente,
                    const QString &paso);

    void ponerArchivoRespaldo(const QString &ruta);
    void botonRespaldoAbrir();
    void botonRespaldoContinuar();
    void botonRespaldoQuitar();

    int ZUVLCvIngresoModo = 0;
    bool ZUVLCvConexionRespaldo = false;
    int ZUVLCvIngresoIntentos = 0;
    bool m_fallido = false; // a failure text is showing: only Esc leaves
    bool m_arrastrar = false;
    // The patient an "LC_T5" command line names, opened once the main window shows.
    QString m_pacienteSolicitado;

    QLabel *m_titulo = nullptr; // Label1
    QLabel *m_estado = nullptr; // Label6

    QFrame *m_cuentas = nullptr; // mContraseña_Frame
    QTableWidget *m_lista = nullptr;
    QFrame *m_bordeLista = nullptr;
    QFrame *m_bordeClave = nullptr;
    QLabel *m_indicador = nullptr;
    QLineEdit *m_clave = nullptr;
    QCheckBox *m_recordarNombre = nullptr;
    QCheckBox *m_recordarClave = nullptr;
    QLabel *m_frase = nullptr;

    QFrame *m_conexionError = nullptr; // mConectarEr_Frame
    QPlainTextEdit *m_errorDetalle = nullptr;
    QFrame *m_bordeError = nullptr;

    QFrame *m_respaldo = nullptr; // mAccesoR_Frame
    QLineEdit *m_archivo = nullptr;
    QFrame *m_bordeArchivo = nullptr;
};
