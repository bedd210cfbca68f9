// A second workstation on a clinic's store: the program's own wiring and
// windows in a process of their own, signed in through the sign-in window on
// the program folder that CLINARA_HOME names, with a per-user folder of its
// own, and driven as a person drives them. It reads one command a line on its
// standard input and answers each with "LISTO" once done, or with "FALLO" and
// why (and ends):
//
//   abrir <name>                     shows that patient, found by the search
//   eliminar                         "Eliminar" on the patient shown, "Sí"
//   documento <number>               types it as "Documento No." and "Guardar"
//   nuevo <Clinara No.>|<Documento No.>|<first name>|<first surname>
//                                    "Nuevo paciente", the items and a birth date
//                                    typed, "Guardar"
//   fin                              ends
//
// Its per-user folder, account and password come in CLINARA_ESTACION_USUARIO,
// CLINARA_ESTACION_CUENTA and CLINARA_ESTACION_CLAVE (its arguments are Qt
// Test's: it runs as a test program, so that a step that fails says where).
#include "app/Programa.h"
#include "core/SesionPrueba.h"
#include "data/Carpetas.h"
#include "fixtures/ManosPrincipal.h"
#include "fixtures/PlataformaPrueba.h"
#include "fixtures/SolicitudesTurnexa.h"
#include "mainwindow/APLwAPP.h"
#include "ui/Colores.h"

#include <QFrame>

#include <QTest>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

class AyudanteEstacion : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlataformaPrueba> m_plataforma;
    std::unique_ptr<core::ZUVwIniciarSesion> m_inicio;
    QWidget *m_principal = nullptr;

    manos::Principal mano() const { return manos::Principal(m_principal); }

    static void responder(const char *linea)
    {
        std::puts(linea);
        std::fflush(stdout);
    }

    void abrir(const QString &nombre) { mano().abrir(nombre); }

    // The items the form's check marked as missing or wrong.
    QString marcados() const
    {
        QStringList r;
        for (QFrame *borde : m_principal->findChildren<QFrame *>())
            if (borde->objectName().contains("Borde") &&
                borde->palette().color(QPalette::WindowText) == ui::vbColor(5987062))
                r << borde->objectName();
        return r.join(", ");
    }

    void eliminar()
    {
        m_plataforma->respuestas.enqueue(ui::Respuesta::Si);
        mano().clic("ModuloPAC_BRRBTN(2)");
        QVERIFY(m_plataforma->respuestas.isEmpty());
        QCOMPARE(data::sesion().ZUVGLvPacienteNombre, QString());
    }

    void documento(const QString &numero)
    {
        mano().escribir("ModuloPAC_Form_ItemText(2)", numero);
        mano().clic("ModuloPAC_BRRBTN_G");
        QVERIFY(!core::moduloPacientes().ZUVPACvFormDatosCambios());
    }

    void nuevo(const QStringList &partes)
    {
        QCOMPARE(partes.size(), 4);
        mano().clic("ModuloPAC_BRRBTN(1)");
        // The Clinara No. proposes itself as the Documento No.: typed after.
        const int items[] = {1, 2, 3, 5};
        for (int i = 0; i < 4; ++i)
            mano().escribir(QString("ModuloPAC_Form_ItemText(%1)").arg(items[i]), partes.at(i));
        // The birth date's placeholder is no date: one is typed.
        mano().escribir("ModuloPAC_Form_ItemText(7)", "17/05/1980");
        mano().clic("ModuloPAC_BRRBTN_G");
        QVERIFY2(!core::moduloPacientes().ZUVPACvFormDatosCambios(), qPrintable(marcados()));
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString usuario = qEnvironmentVariable("CLINARA_ESTACION_USUARIO");
        QVERIFY(!usuario.isEmpty() && !qEnvironmentVariable("CLINARA_HOME").isEmpty());
        QVERIFY(app::instalarPrograma().isEmpty());
        m_plataforma = std::make_unique<PlataformaPrueba>();
        data::Carpetas::establecerUsuario(usuario);
        m_inicio = std::make_unique<core::ZUVwIniciarSesion>();
        m_inicio->iniciar(QString());
        SesionPrueba::entrar(m_inicio.get(), qEnvironmentVariable("CLINARA_ESTACION_CUENTA"),
                             qEnvironmentVariable("CLINARA_ESTACION_CLAVE"));
        m_principal = SesionPrueba::principalActiva();
        QVERIFY(m_principal);
        // The appointment diary's port stays free for the workstation under test.
        auto *principal = qobject_cast<mainwindow::APLwAPP *>(m_principal);
        QVERIFY(principal && turnexa::escucharAparte(*principal));
        m_plataforma->mensajes.clear();
    }

    void atender()
    {
        responder("LISTO");
        std::string linea;
        while (std::getline(std::cin, linea)) {
            const QString orden = QString::fromStdString(linea).trimmed();
            const QString resto = orden.section(' ', 1);
            const QString verbo = orden.section(' ', 0, 0);
            if (verbo == "fin")
                return;
            if (verbo == "abrir")
                abrir(resto);
            else if (verbo == "eliminar")
                eliminar();
            else if (verbo == "documento")
                documento(resto);
            else if (verbo == "nuevo")
                nuevo(resto.split('|'));
            else
                QFAIL(qPrintable("orden desconocida: " + orden));
            if (QTest::currentTestFailed()) {
                responder(qPrintable("FALLO " + orden + " " + m_plataforma->textos().join(" / ")));
                return;
            }
            responder("LISTO");
        }
    }

    void cleanupTestCase()
    {
        delete m_principal;
        m_inicio.reset();
    }
};

QTEST_MAIN(AyudanteEstacion)
#include "ayudante_estacion.moc"
