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
#include "ui/Rejilla.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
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

// Each with its name, and whether its window lists its records (the
// patient form lists none).
const struct {
    const char *nombre;
    Camino camino;
    bool lista;
} kCaminos[] = {
    {"Entidades, No. identificación", Camino::EntidadNumero, true},
    {"Entidades, Nombre", Camino::EntidadNombre, true},
    {"Usuarios, Nombre", Camino::UsuarioNombre, true},
    {"Estructuras, Título", Camino::EstructuraTitulo, true},
    {"Estructuras, Nombre documento", Camino::EstructuraNombre, true},
    {"Pacientes, Clinara No.", Camino::PacienteHistoria, false},
    {"Pacientes, No. identificación", Camino::PacienteIdentificacion, false},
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
    int m_hechos = 0;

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
    // `tecleado` in place of that value; `buscar` typed into the window's
    // list search first.
    Abierta abrir(Camino camino, const QString &tecleado = QString(),
                  const QString &buscar = QString())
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
        if (!buscar.isEmpty()) {
            auto *b = hijo<QLineEdit>(a.ventana, "ListaDatosBuscarTXT");
            if (!b)
                return Abierta{};
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QTest::keyClicks(b, buscar);
        }
        a.campo->setFocus(Qt::MouseFocusReason);
        a.campo->selectAll();
        QTest::keyClicks(a.campo, tecleado.isEmpty() ? valor : tecleado);
        return a;
    }

    // Another workstation's insert of an active record with two values.
    std::function<bool()> alta(const char *sql, const QString &a, const QString &b)
    {
        return [this, sql, a, b] { return m_clinica->ejecutar(sql, {a, b, true}); };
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
        for (const auto &c : kCaminos) {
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

    // "Sí" shows the record that holds the value, and its row in the list is
    // there and chosen: also when another workstation made the record after
    // the list was read, or the list's search hides it.
    void siEligeSuFila_data()
    {
        QTest::addColumn<Camino>("camino");
        QTest::addColumn<bool>("otraEstacion");
        for (const auto &c : kCaminos) {
            if (!c.lista)
                continue;
            QTest::addRow("%s, hecho en otra estación", c.nombre) << c.camino << true;
            QTest::addRow("%s, oculto por la búsqueda", c.nombre) << c.camino << false;
        }
    }
    void siEligeSuFila()
    {
        QFETCH(Camino, camino);
        QFETCH(bool, otraEstacion);
        // The record found: its key in the list, the value typed, and how
        // another workstation stores it.
        QString clave;
        QString tecleado;
        std::function<bool()> hacer;
        const QString n = QString::number(++m_hechos);
        switch (camino) {
        case Camino::EntidadNumero:
        case Camino::EntidadNombre: {
            clave = otraEstacion ? "800" + n : "900123";
            const QString nombre = otraEstacion ? "Eps Nueva " + n : "Nueva Eps";
            tecleado = camino == Camino::EntidadNumero ? clave : nombre;
            hacer =
                alta("INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
                     clave, nombre);
            break;
        }
        case Camino::UsuarioNombre:
            clave = otraEstacion ? "Marta" + n : "Carla";
            tecleado = clave;
            hacer = [this, clave] { return m_clinica->agregarUsuario(clave, "clave1"); };
            break;
        case Camino::EstructuraTitulo:
        case Camino::EstructuraNombre: {
            clave = otraEstacion ? "DocumentoControl" + n : "DocumentoConsulta";
            const QString titulo = otraEstacion ? "Control " + n : "Consulta";
            tecleado = camino == Camino::EstructuraNombre ? clave : titulo;
            hacer = alta(
                "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
                clave, titulo);
            break;
        }
        default:
            QFAIL("a window without a list");
        }
        // Opened, its list read, before the other workstation stores the record.
        const Abierta a = abrir(camino, tecleado, otraEstacion ? QString() : QString("zzz"));
        QVERIFY(a.campo && a.otro && a.ventana->isActiveWindow());
        if (otraEstacion)
            QVERIFY(hacer());
        auto *lista = hijo<ui::Rejilla>(a.ventana, "ListaDatos");
        auto *buscar = hijo<QLineEdit>(a.ventana, "ListaDatosBuscarTXT");
        QVERIFY(lista && buscar);
        QVERIFY(!lista->tieneFilaDe(clave));

        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        dejar(a, Salida::Tab);
        QCOMPARE(m_cajas, 1);
        QCOMPARE(plataforma().textos(), QStringList{QString::fromUtf8(core::kYaExiste)});
        QTRY_COMPARE(lista->celda(lista->filaSeleccionada(), "DataKey"), clave);
        QCOMPARE(a.campo->text(), tecleado);
        QVERIFY(buscar->text().isEmpty());
        a.ventana->hide();
    }
};

QTEST_MAIN(TstOfertaRepetido)
#include "tst_ofertarepetido.moc"
