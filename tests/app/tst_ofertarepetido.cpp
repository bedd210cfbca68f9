#include "admin/APLwUsuarios.h"
#include "admin/ZUVwEntidades.h"
#include "app/Programa.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "patients/ModuloPrueba.h"
#include "patients/VentanaFalsa.h"
#include "structures/APLwDocumentosAdmin.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace
{

// Every window that offers to show a record holding the key value typed.
enum class Camino {
    EntidadNumero,
    EntidadNombre,
    UsuarioNombre,
    EstructuraTitulo,
    EstructuraNombre,
    PacienteHistoria,
    PacienteIdentificacion,
};

// How the person leaves the field, and how they answer the question.
enum class Salida { Tab, Clic };
enum class Respuesta { No, Esc };

template <typename T> T *hijo(QWidget *w, const QString &nombre)
{
    T *h = w->findChild<T *>(nombre);
    if (!h)
        qWarning() << "no hay" << nombre;
    return h;
}

bool activa(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

Q_DECLARE_METATYPE(Camino)
Q_DECLARE_METATYPE(Salida)
Q_DECLARE_METATYPE(Respuesta)

// The duplicate offer, on every window that makes it: after "No" or Esc the
// field keeps the focus with the value typed, its window active again, and
// leaving it again without a change asks again, whichever way it is left.
// The question stands in for the desktop's message box, which takes the
// window's activation while it is up and hands it to nobody when it closes
// (a desktop without a window manager: Xvfb), as the box of the program does.
class TstOfertaRepetido : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_archivo;
    std::optional<PacientesAlojados> m_pacientes;
    Respuesta m_respuesta = Respuesta::No;
    int m_cajas = 0;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    void sesion()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        s.ZUVGLvCarpetaArchivo = m_archivo.path() + "/";
        s.ZUVGLvPacientesFormatoEdad = "Años";
        s.ZUVGLvPermisoEntidadesAcceso = true;
        s.ZUVGLvPermisoEntidadesCrear = true;
        s.ZUVGLvPermisoEntidadesEditar = true;
        s.ZUVGLvPermisoUsuariosAcceso = true;
        s.ZUVGLvPermisoUsuariosCrear = true;
        s.ZUVGLvPermisoUsuariosEditar = true;
        s.ZUVGLvPermisosEditables = true;
        s.ZUVGLvPermisoConfiguracionAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
        s.ZUVGLvPermisoPacientesCrear = true;
        s.ZUVGLvPermisoPacientesEditar = true;
    }

    // The message box as a person meets it: a window of its own that takes
    // the activation, answered with a click on "No" or with Esc.
    void caja()
    {
        ++m_cajas;
        QDialog caja;
        caja.setObjectName("CajaDeMensaje");
        auto *no = new QPushButton("No", &caja);
        connect(no, &QPushButton::clicked, &caja, &QDialog::reject);
        caja.resize(300, 120);
        if (!activa(&caja)) {
            qWarning("the message box did not become active");
            return;
        }
        if (m_respuesta == Respuesta::Esc)
            QTest::keyClick(&caja, Qt::Key_Escape);
        else
            QTest::mouseClick(no, Qt::LeftButton, {}, no->rect().center());
        if (caja.isVisible())
            qWarning("the message box did not close");
    }

    // Opens the window of `camino` with its key field holding `valor`, a value
    // another record holds; the window (null for the patient form, which the
    // stand-in main window holds), the field and another field to click.
    struct Abierta {
        std::unique_ptr<QWidget> propia;
        QWidget *ventana = nullptr;
        QLineEdit *campo = nullptr;
        QWidget *otro = nullptr;
    };
    Abierta abrir(Camino camino)
    {
        Abierta a;
        QString valor;
        switch (camino) {
        case Camino::EntidadNumero:
        case Camino::EntidadNombre: {
            a.propia = std::make_unique<admin::ZUVwEntidades>();
            const bool numero = camino == Camino::EntidadNumero;
            a.campo = hijo<QLineEdit>(a.propia.get(), numero ? "ItemText(1)" : "ItemText(2)");
            a.otro = hijo<QLineEdit>(a.propia.get(), "ItemText(3)");
            valor = numero ? "900123" : "Nueva Eps";
            break;
        }
        case Camino::UsuarioNombre: {
            auto *w = new admin::APLwUsuarios;
            a.propia.reset(w);
            w->proFormDatos_Nuevo();
            a.campo = hijo<QLineEdit>(w, "ItemText(1)");
            a.otro = hijo<QLineEdit>(w, "ListaDatosBuscarTXT");
            valor = "Carla";
            break;
        }
        case Camino::EstructuraTitulo:
        case Camino::EstructuraNombre: {
            a.propia = std::make_unique<structures::APLwDocumentosAdmin>();
            const bool titulo = camino == Camino::EstructuraTitulo;
            a.campo = hijo<QLineEdit>(a.propia.get(), titulo ? "ItemText(1)" : "ItemText(2)");
            a.otro = hijo<QLineEdit>(a.propia.get(), titulo ? "ItemText(2)" : "ItemText(1)");
            valor = titulo ? "Consulta" : "DocumentoConsulta";
            break;
        }
        case Camino::PacienteHistoria:
        case Camino::PacienteIdentificacion: {
            mod().fijarFormDatosProceso(0);
            mod().proPAC_FormDatos_Cambios(false);
            mod().proPAC_FormDatos_Nuevo();
            const bool historia = camino == Camino::PacienteHistoria;
            a.campo = form().itemLinea(historia ? 1 : 2);
            a.otro = form().itemLinea(historia ? 3 : 5);
            valor = historia ? "H1" : "11";
            break;
        }
        }
        a.ventana = a.propia ? a.propia.get() : m_pacientes->ventana.raiz.get();
        if (!a.campo || !a.otro || !activa(a.ventana))
            return a;
        a.campo->setFocus(Qt::MouseFocusReason);
        a.campo->selectAll();
        QTest::keyClicks(a.campo, valor);
        return a;
    }

    // Leaves the field as a person does: Tab, or a click on another field.
    static void dejar(const Abierta &a, Salida salida)
    {
        if (salida == Salida::Tab)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : a.campo,
                            Qt::Key_Tab);
        else
            QTest::mouseClick(a.otro, Qt::LeftButton, {}, a.otro->rect().center());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        QVERIFY(m_archivo.isValid());
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
            {"900123", "Nueva Eps", true}));
        QVERIFY(m_clinica->agregarUsuario("Carla", "clave1"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"DocumentoConsulta", "Consulta", true}));
        QVERIFY(m_clinica->agregarPaciente("H1", "Ana Ruiz", "11"));
        sesion();
        m_pacientes.emplace();
    }
    void cleanupTestCase()
    {
        m_pacientes.reset();
        m_clinica.reset();
    }
    void init()
    {
        sesion();
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        plataforma().alMensaje = [this] { caja(); };
        m_cajas = 0;
    }
    void cleanup() { plataforma().alMensaje = nullptr; }

    void seVuelveAPreguntar_data()
    {
        QTest::addColumn<Camino>("camino");
        QTest::addColumn<Salida>("salida");
        QTest::addColumn<Respuesta>("respuesta");
        const struct {
            const char *nombre;
            Camino camino;
        } caminos[] = {
            {"Entidades, No. identificación", Camino::EntidadNumero},
            {"Entidades, Nombre", Camino::EntidadNombre},
            {"Usuarios, Nombre", Camino::UsuarioNombre},
            {"Estructuras, Título", Camino::EstructuraTitulo},
            {"Estructuras, Nombre documento", Camino::EstructuraNombre},
            {"Pacientes, Clinara No.", Camino::PacienteHistoria},
            {"Pacientes, No. identificación", Camino::PacienteIdentificacion},
        };
        for (const auto &c : caminos) {
            QTest::addRow("%s, Tab, No", c.nombre) << c.camino << Salida::Tab << Respuesta::No;
            QTest::addRow("%s, clic, Esc", c.nombre) << c.camino << Salida::Clic << Respuesta::Esc;
        }
    }
    void seVuelveAPreguntar()
    {
        QFETCH(Camino, camino);
        QFETCH(Salida, salida);
        QFETCH(Respuesta, respuesta);
        m_respuesta = respuesta;
        const Abierta a = abrir(camino);
        QVERIFY(a.campo && a.otro && a.ventana->isActiveWindow());
        const QString tecleado = a.campo->text();
        for (int vez = 1; vez <= 2; ++vez) {
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            dejar(a, salida);
            QCOMPARE(m_cajas, vez);
            QCOMPARE(plataforma().textos().size(), vez);
            QCOMPARE(plataforma().textos().last(), QString::fromUtf8(core::kYaExiste));
            // The field keeps the value and the focus, its window active.
            QTRY_VERIFY2(a.ventana->isActiveWindow() && a.campo->hasFocus(),
                         qPrintable(QString("vez %1: activa %2, foco en %3")
                                        .arg(vez)
                                        .arg(a.ventana->isActiveWindow())
                                        .arg(QApplication::focusWidget()
                                                 ? QApplication::focusWidget()->objectName()
                                                 : QString("nada"))));
            QCOMPARE(a.campo->text(), tecleado);
        }
        if (a.propia)
            a.ventana->hide();
    }
};

QTEST_MAIN(TstOfertaRepetido)
#include "tst_ofertarepetido.moc"
